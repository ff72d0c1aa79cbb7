/*
 * Turns a request into a reply by its decoded path. A score request passes the address limit, the
 * input rules and the device limit, in that order, before the store sees it. Refusals and HEAD
 * answers are given at once on the calling thread; otherwise `respond` moves into the store's
 * callback and is called from there.
 */
#include "server/ScoreService.h"

#include <variant>

#include "server/Answer.h"
#include "server/RequestTarget.h"

namespace scores {

namespace {

// `device` is empty when the address limit refused the request before its query was read.
HttpReply TooMany(std::string device) {
    HttpReply reply = RefusalReply(429, "too many requests");
    reply.headers.emplace_back("Retry-After", ServiceLimits::RETRY_AFTER_SECONDS);
    reply.device = std::move(device);
    return reply;
}

HttpReply ReplyTo(const SubmitOutcome& outcome, const std::string& device) {
    switch (outcome.kind) {
        case SubmitOutcome::Kind::Stored: {
            HttpReply reply;
            reply.body = AnswerJson(outcome.standing);
            return reply;
        }
        case SubmitOutcome::Kind::RateLimited:
            return TooMany(device);
        case SubmitOutcome::Kind::Failed:
            break;
    }
    HttpReply reply = RefusalReply(503, "store unavailable");
    // The store's problem is added to `reason` only after RefusalReply has built the reply from
    // the plain text.
    reply.reason += ": " + outcome.problem;
    reply.device = device;
    return reply;
}

}  // namespace

// A limiter made with 0 lets everything through, so a request is not counted both here and in the
// store.
ScoreService::ScoreService(ScoreStore& store, std::set<std::string> games, int ratePerMinute)
    : store_(store),
      games_(std::move(games)),
      // A store that counts the rate itself (shared by every instance) leaves these unlimited.
      perDevice_(store.CountsRateLimit() ? 0 : ratePerMinute),
      perAddress_(store.CountsRateLimit() ? 0 : ratePerMinute) {}

void ScoreService::Handle(const HttpRequest& request, HttpRespond respond) {
    auto target = ParseRequestTarget(request.target);
    if (!target) {
        return respond(RefusalReply(400, "malformed request target"));
    }
    if (target->path == ServiceLimits::SCORE_PATH) {
        return HandleScore(request, target->params, std::move(respond));
    }
    if (target->path == ServiceLimits::HEALTH_PATH) {
        return HandleHealth(request, std::move(respond));
    }
    respond(RefusalReply(404, "not found"));
}

void ScoreService::HandleScore(const HttpRequest& request, const QueryParams& params,
                               HttpRespond respond) {
    // HEAD checks the request as GET would, but neither stores nor spends the rate limit.
    if (!request.head && !perAddress_.Allow(request.client)) {
        return respond(TooMany(""));
    }
    auto read = ReadSubmission(params, games_);
    if (const auto* rejection = std::get_if<Rejection>(&read)) {
        HttpReply reply = RefusalReply(400, rejection->reason);
        const auto device = params.find("ime");
        // A rejected request still reports its device id when the query held one.
        reply.device = device == params.end() ? "" : device->second;
        return respond(std::move(reply));
    }
    const auto& submission = std::get<Submission>(read);
    if (request.head) {
        HttpReply reply;
        reply.lengthKnown = false;  // the standing, and so the answer, exists only once stored
        return respond(std::move(reply));
    }
    // A request refused here has already spent a token of its address.
    if (!perDevice_.Allow(submission.device)) {
        return respond(TooMany(submission.device));
    }
    // The answer is made on the connection's loop, so the store's threads only store.
    store_.Submit(submission, request.client, request.loop,
                  [respond = std::move(respond), device = submission.device](
                      SubmitOutcome outcome) { respond(ReplyTo(outcome, device)); });
}

void ScoreService::HandleHealth(const HttpRequest&, HttpRespond respond) {
    // Unlike a score answer, this one is not sent to the request's loop: `respond` runs on the
    // store's thread.
    store_.CheckHealth([respond = std::move(respond)](std::optional<std::string> problem) {
        HttpReply reply;
        reply.body = HealthJson(problem);
        if (problem) {
            reply.status = 503;
            reply.reason = "store refuses writes: " + *problem;
        }
        respond(std::move(reply));
    });
}

}  // namespace scores

#include "services/AttributionCheck.h"

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/storage/EngineStorage.h"
#include "services/AwaitedReply.h"
#include "services/BVersion.h"
#include "services/LoadingScreenRelease.h"
#include "services/ServiceLog.h"

namespace {

constexpr long kOk = 200;
constexpr const char* kPaidAnswer = "1";
constexpr const char* kAttributionPath = "/adjust/is_unity_clicked";

}  // namespace

void AttributionCheck::Start() {
    BVersion::SwitchOn();
    SetToB();
    // The flag is tested first, so a check that is switched off never reaches SenderConfigured.
    if (attributionCheck && services::SenderConfigured(attributionServer, "attribution_server",
                                                       "the attribution query")) {
        GetAdID();
        CheckAttributeTo();
    }
    if (packageCheck && services::SenderConfigured(packageCheckServer, "package_check_server",
                                                   "the package check")) {
        CheckBPack();
    }
}

void AttributionCheck::SetToB() {
    engine::Log::Diagnostic(engine::LogLevel::Info, "Attribution changed");
    engine::EngineStorage::SetInt(BVersion::KEY_NOT_ORGANIC, BVersion::ON);
    engine::EngineStorage::Save();
}

void AttributionCheck::GetAdID() {
    engine::Platform().RequestAdvertisingIdentifierAsync(
        [self = engine::Ref<AttributionCheck>(this)](const std::string& id, bool,
                                                     const std::string&) {
            // The identifier may arrive after the component is destroyed; the reference then gives
            // null and the answer is dropped.
            if (AttributionCheck* live = self.get()) {
                live->ifa = id;
            }
        });
}

void AttributionCheck::CheckAttributeTo() {
    StartCoroutine(CheckAttributeToSteps());
}

void AttributionCheck::CheckBPack() {
    StartCoroutine(CheckBPackSteps());
}

engine::Routine AttributionCheck::CheckAttributeToSteps() {
    co_await engine::WaitUntil([this] { return !ifa.empty(); });
    // Both values are query values: encoded, so no name or identifier can add parameters.
    const std::string query = engine::Http::EncodeForm({{"ifa", ifa}, {"app_name", AppName}});
    services::AwaitedReply answer;
    engine::Http::Get(attributionServer + kAttributionPath + "?" + query, answer.Callback());
    co_await engine::WaitUntil(answer.Arrived());
    const engine::HttpResponse& response = answer.Response();
    engine::Log::Diagnostic(engine::LogLevel::Info,
                            "attribution query: status " + std::to_string(response.status));
    if (response.status != kOk) {
        co_return;
    }
    if (response.body == kPaidAnswer) {
        SetToB();
    }
    BVersion::SwitchOn();
}

engine::Routine AttributionCheck::CheckBPackSteps() {
    services::AwaitedReply answer;
    engine::Http::Get(packageCheckServer, answer.Callback());
    co_await engine::WaitUntil(answer.Arrived());
    const long status = answer.Response().status;
    engine::Log::Diagnostic(engine::LogLevel::Info, std::to_string(status) + "!!!!");
    if (status == kOk) {
        SetToB();
    }
    services::ReleaseLoadingScreen();
}

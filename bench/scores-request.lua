-- wrk: every request submits a random score for a random seeded player, as the game does when
-- its leaderboard opens. PLAYERS (environment) is how many players the store was seeded with.
local players = tonumber(os.getenv("PLAYERS") or "1000000")
local game = os.getenv("GAME") or "Block_vorund_jewelcu"

function setup(thread)
  thread:set("seed", math.random(1, 1000000))
end

function init(args)
  math.randomseed(seed)
end

function request()
  local id = math.random(0, players - 1)
  local path = string.format(
    "/d2s/d2sinapp/public/get_send_score?ime=seed-%09d&name_game=%s&mode_game=Normal" ..
    "&score=%d&player_name=Seed%d&avt=0&around=4",
    id, game, math.random(0, 1000000), id % 100000)
  return wrk.format("GET", path)
end

function done(summary, latency, requests)
  io.write(string.format("RESULT requests=%d errors=%d rps=%.0f p50_ms=%.3f p99_ms=%.3f\n",
    summary.requests, summary.errors.status + summary.errors.connect + summary.errors.read +
    summary.errors.write + summary.errors.timeout,
    summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000))
end

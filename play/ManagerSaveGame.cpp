// The saved game of the play controller, the tutorial boards and the guide hand.

#include <cmath>
#include <utility>

#include "board/Block.h"
#include "board/Cell.h"
#include "board/Cells.h"
#include "board/Data.h"
#include "board/PlayerComfort.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/storage/DurableFile.h"
#include "engine/tween/Tween.h"
#include "infra/PlayerPrefs.h"
#include "play/Manager.h"
#include "play/PlayScreens.h"
#include "play/TimeCount.h"

using Utilities::PlayerPrefs;

namespace {

constexpr int kColours = 6;
constexpr int kTraySlots = 3;

// Beside the saved game: what an ended game hands to the next one until that one is saved.
std::string CarriedKey(const GameSession& session) {
    return session.KEY_GAME_DATA + ".carried";
}
constexpr float kFullTime = 120;

struct HandPath {
    engine::Vec3 start;
    engine::Vec3 target;
};

// Where the guide hand's fingertip starts (over the middle tray slot) and points, by tutorial
// step, with the default lift and tray. A finger that follows it to the end lifts the step's
// piece (2.6 above the finger) so that its anchor cell lies over the middle of the step's
// anchor: steps 0 and 2 point where the 3 x 3 square and the line of 5 land on this board's
// layout. SetGuilHand follows the player's lift distance and tray side.
constexpr HandPath kHandPaths[] = {
    {{0.37f, -5.56f, -3.3f}, {-0.26f, -1.41f, -3.3f}},
    {{0.37f, -5.56f, -3}, {0.3f, -0.47f, -3}},
    {{0.37f, -5.56f, -3}, {-0.33f, -0.68f, -3}},
    {{0.37f, -5.56f, -3}, {0, -0.47f, -3}},
};

// Why a record cannot be put on this board and tray, or empty when it can.
bool IsContentCode(int32_t status) {
    // The five contents a saved cell may have. Any other code makes ProblemWith refuse the whole
    // record, before RestoreCells can hand it to SetActiveCell.
    return status == Cell::STATUS_EMPTY || status == Cell::STATUS_FILLED ||
           status == Cell::STATUS_BOMB || status == Cell::STATUS_COLLECTIBLE ||
           status == Cell::STATUS_TIME;
}

// Scores and counters only grow by small steps: far below the int32 limit they cannot overflow
// in any game, and no game reaches this.
constexpr int32_t kLargestCount = 1'000'000'000;

// Both ends are included: 0 and 1,000,000,000 pass, -1 and 1,000,000,001 do not.
bool IsCount(int32_t value) {
    return value >= 0 && value <= kLargestCount;
}

std::string ProblemWith(const GameData& record, int32_t shapeCount, int n) {
    if (record.score < 0) {
        return "the score is negative";
    }
    for (const int32_t counter :
         {record.score, record.countStep, record.ChangeCount, record.StarCount, record.ReviveCount,
          record.GameTotalNumber, record.TotalMoveCount}) {
        if (!IsCount(counter)) {
            return "the score or a counter is negative or too large";
        }
    }
    if (!std::isfinite(record.countTimeLeft)) {
        return "the time left is endless";  // the timed game would never end
    }
    for (std::size_t k = 0; k < record.cells.size(); ++k) {
        const GameData::CellData& cell = record.cells[k];
        if (!IsCount(cell.count) || !IsCount(cell.addTime)) {
            return "a bomb's or an extra-time item's count is negative or too large";
        }
        if (cell.i < 0 || cell.i >= n || cell.j < 0 || cell.j >= n) {
            return "a cell lies outside the board";
        }
        if (cell.idSprite < 0 || cell.idSprite >= kColours || !IsContentCode(cell.status)) {
            return "a cell has an unknown colour or content";
        }
        // The collectible goes where its entry says: anywhere else it would stand on a cell
        // that has no colour, or on another cell's item.
        const GameData::RocData& roc = record.roc[k];
        if (cell.status == Cell::STATUS_COLLECTIBLE && (roc.i1 != cell.i || roc.j1 != cell.j)) {
            return "a collectible's entry names another cell";
        }
    }
    if (record.blocks.size() > 3) {
        return "the tray holds more than three pieces";
    }
    bool slotTaken[kTraySlots] = {};
    for (const auto& block : record.blocks) {
        if (block.id < 0 || block.id >= shapeCount || block.idPosInBot < 0 ||
            block.idPosInBot > 2 || block.idTypeJewel < 0 || block.idTypeJewel >= kColours) {
            return "a tray piece has an unknown shape, slot or colour";
        }
        if (std::exchange(slotTaken[block.idPosInBot], true)) {
            return "two tray pieces share a slot";
        }
    }
    return "";
}

}  // namespace

// Starts from the carried values and adds the board, the tray and this game's counters. The time
// left is not among them: SaveGameData adds it for the timed variant, while SaveFile writes the
// record without it.
GameData Manager::BuildRecord() const {
    GameData record = BuildCarriedRecord();
    record.score = score;
    if (const Cells* board = Cells::instance.get()) {
        record.cells = board->GetCellsData();
        record.roc = board->GetRocData();
    }
    record.countStep = countStep;
    record.ChangeCount = ChangeCount;
    record.isHaveNotOpen = isHaveNotOpen;
    record.ReviveCount = ReviveCount;
    record.isHaveRedEnvelope = isHaveRedEnvelope;
    // A piece's place in this list says nothing about its slot: RestoreCells reads the slot from
    // the entry's own idPosInBot, so skipped null references shift nothing.
    for (const engine::Ref<Block>& block : blocks) {
        if (block) {
            record.blocks.push_back(block->GetBlockData());
        }
    }
    return record;
}

// The seven values that outlast a single game. TakeCarried reads back the same seven, so a value
// added here has to be added there, or it is lost between games. Every other field keeps
// GameData's default.
GameData Manager::BuildCarriedRecord() const {
    GameData record;
    record.RMBCount = RMBCount;
    record.StarCount = StarCount;
    record.GameTotalNumber = GameTotalNumber;
    record.TotalMoveCount = TotalMoveCount;
    record.isNewUser = isNewUser;
    record.isFirstOpenGift = isFirstOpenGift;
    record.isFirstSaveDollar = isFirstSaveDollar;
    return record;
}

// Assigns the members without touching the screen; both callers follow it with SetText. It takes a
// full saved game as well as a carried record, since BuildRecord fills the same fields.
void Manager::TakeCarried(const GameData& record) {
    RMBCount = record.RMBCount;
    StarCount = record.StarCount;
    GameTotalNumber = record.GameTotalNumber;
    TotalMoveCount = record.TotalMoveCount;
    isNewUser = record.isNewUser;
    isFirstOpenGift = record.isFirstOpenGift;
    isFirstSaveDollar = record.isFirstSaveDollar;
}

void Manager::ForgetBoardKeepCarried(int32_t gamesEndingNow) {
    PlayerPrefs::DeleteKey(session->KEY_GAME_DATA);
    GameData carried = BuildCarriedRecord();
    carried.GameTotalNumber += gamesEndingNow;
    PlayerPrefs::SetString(CarriedKey(*session), carried.ToJson());
    PlayerPrefs::Flush();
}

void Manager::TakeCarriedFromAnEndedGame() {
    const std::string text = PlayerPrefs::GetString(CarriedKey(*session)).value_or("");
    if (text.empty()) {
        return;
    }
    std::string problem;
    if (std::optional<GameData> carried = GameData::FromJson(text, &problem)) {
        TakeCarried(*carried);
        SetText();
        return;
    }
    const std::string backup = CarriedKey(*session) + ".damaged";
    engine::Log::Error("carried values under " + CarriedKey(*session) + " cannot be read (" +
                       problem + "); kept under " + backup + ", the new game starts from nothing");
    PlayerPrefs::SetString(backup, text);
    PlayerPrefs::DeleteKey(CarriedKey(*session));
    PlayerPrefs::Flush();
    engine::PlayerNotices::Post(DAMAGED_GAME_NOTICE);
}

void Manager::SaveGameData() {
    if (gameEnd_ == GameEnd::Ended) {
        ForgetBoardKeepCarried();
        return;
    }
    // In the second between a bomb's explosion and the game over: the explosion took every
    // bomb, and the board written as running would come back with a bomb at 0 on each bomb
    // cell. It is kept as the ended game it is, its best stored and the game counted, as the
    // game over will. (A timed game written at this moment holds 0 s left: it comes back and its
    // countdown ends it.)
    if (gameEnd_ == GameEnd::Ending && session->idTypeGame != Data::VARIANT_TIMED) {
        StoreBestScoreAndForgetGame(1);
        return;
    }
    GameData record = BuildRecord();
    if (session->idTypeGame == Data::VARIANT_TIMED) {
        if (const TimeCount* countdown = TimeCount::instance.get()) {
            record.countTimeLeft = countdown->countTimeLeft;
        }
    }
    PlayerPrefs::SetString(session->KEY_GAME_DATA, record.ToJson());
    PlayerPrefs::DeleteKey(CarriedKey(*session));  // the running game's record carries them now
    PlayerPrefs::Flush();
}

void Manager::RestoreCells(const GameData& record, bool tutorial) {
    Cells* board = Cells::instance.get();
    if (!board) {
        return;
    }
    for (std::size_t k = 0; k < record.cells.size(); ++k) {
        const GameData::CellData& cell = record.cells[k];
        board->SetActiveCell(true, cell.idSprite, cell.status, cell.i, cell.j);
        if (session->idTypeGame == Data::VARIANT_BOMBS && cell.status == Cell::STATUS_BOMB) {
            board->CreateBomb(cell.i, cell.j, cell.count);
        }
        if (cell.status == Cell::STATUS_COLLECTIBLE) {
            if (tutorial) {
                board->CreateRocket(cell.i, cell.j, 0);  // always a star
            } else {
                const GameData::RocData& roc = record.roc[k];
                board->CreateRocket(roc.i1, roc.j1, roc.rocSprite);
                board->InitRoc(roc.i1, roc.j1, roc.rocSprite);
            }
        }
        if (!tutorial && session->idTypeGame == Data::VARIANT_TIMED &&
            cell.status == Cell::STATUS_TIME) {
            board->CreateAddTime(cell.i, cell.j, cell.addTime);
        }
    }
    for (const GameData::BlockData& block : record.blocks) {
        if (Block* piece = CreateBlock(block.id, block.idPosInBot, block.idTypeJewel)) {
            blocks.push_back(piece);
        }
    }
}

void Manager::ShowStoredValues() {
    if (!session->IsTutorialDone()) {
        return;  // the tutorial's boards start from nothing
    }
    bestScore = StoredBestScore();
    ScoreHeader* header = ScoreHeader::Current();
    if (header) {
        header->SetBest(bestScore);
    }
    // Only what the load will take as it is: a damaged record is the load's to set aside.
    auto usable = [this](const std::string& key) -> std::optional<GameData> {
        const std::string text = PlayerPrefs::GetString(key).value_or("");
        std::optional<GameData> record = text.empty() ? std::nullopt : GameData::FromJson(text);
        if (record && !ProblemWith(*record, DealableShapeCount(), session->MATRIX_N).empty()) {
            record.reset();
        }
        return record;
    };
    std::optional<GameData> record = usable(session->KEY_GAME_DATA);
    const int32_t storedScore = record ? record->score : 0;
    if (!record) {
        record = usable(CarriedKey(*session));
    }
    if (!record) {
        return;
    }
    if (header) {
        header->SetScore(storedScore);
    }
    ShowCounters(record->RMBCount, record->StarCount);
}

void Manager::LoadGameData() {
    bestScore = PlayerPrefs::GetInt(session->KEY_BEST_SCORE, 0);
    if (ScoreHeader* header = ScoreHeader::Current()) {
        header->SetBest(bestScore);
    }
    const std::string text = PlayerPrefs::GetString(session->KEY_GAME_DATA).value_or("");
    std::optional<GameData> record;
    if (!text.empty()) {
        std::string problem;
        record = GameData::FromJson(text, &problem);
        if (record) {
            problem = ProblemWith(*record, DealableShapeCount(), session->MATRIX_N);
        }
        if (!problem.empty()) {
            // Kept aside, not overwritten by the next save: the player's game may be recoverable.
            const std::string backup = session->KEY_GAME_DATA + ".damaged";
            engine::Log::Error("saved game under " + session->KEY_GAME_DATA +
                               " cannot be loaded (" + problem + "); kept under " + backup +
                               ", starting a fresh game");
            PlayerPrefs::SetString(backup, text);
            PlayerPrefs::DeleteKey(session->KEY_GAME_DATA);
            PlayerPrefs::Flush();
            engine::PlayerNotices::Post(DAMAGED_GAME_NOTICE);
            record.reset();
        }
    }
    if (!record) {
        TakeCarriedFromAnEndedGame();
        // The refresh button shows what it holds: with none left, grey and its "0" badge, as
        // a loaded game shows it, not a green button that a tap cannot use.
        SetChangeCountText(ChangeCount);
        SpawBlock(3);
        if (session->idTypeGame == Data::VARIANT_TIMED) {
            if (TimeCount* countdown = TimeCount::instance.get()) {
                countdown->SetActive(true, kFullTime);
            }
        }
    } else {
        SetScore(record->score);
        TakeCarried(*record);
        ChangeCount = record->ChangeCount;
        ReviveCount = record->ReviveCount;
        isHaveNotOpen = record->isHaveNotOpen;
        isHaveRedEnvelope = record->isHaveRedEnvelope;
        SetChangeCountText(ChangeCount);
        if (isHaveNotOpen && RedenvelopeIcon) {
            RedenvelopeIcon->SetActive(true);
            ShakeIcon();
        }
        SetText();
        RestoreCells(*record, false);
        if (session->idTypeGame == Data::VARIANT_TIMED) {
            if (TimeCount* countdown = TimeCount::instance.get()) {
                countdown->SetActive(true, record->countTimeLeft);
            }
        } else if (session->idTypeGame == Data::VARIANT_BOMBS) {
            countStep = record->countStep;
        }
    }
    CheckAbilitiContinue();
}

bool Manager::ReadFile() {
    const std::string path = "Help/help_start_" + std::to_string(session->countHelp);
    std::string problem = "it is missing";
    std::optional<GameData> record;
    if (auto text = engine::Resources::LoadText(path)) {
        record = GameData::FromJson(*text, &problem);
        if (record) {
            problem = ProblemWith(*record, DealableShapeCount(), session->MATRIX_N);
            if (!problem.empty()) {
                record.reset();
            }
        }
    }
    if (!record) {
        // The tutorial files ship with the game; without one the tutorial ends here, as after
        // its last step, and the caller goes on with a normal game.
        engine::Log::Error("tutorial board " + path + " cannot be loaded (" + problem +
                           "); the tutorial is skipped");
        session->countHelp = 3;
        SetGuilHand(false);
        ChangeCount = Allowances::kRefreshes;
        SetRefreshShow();
        SetChangeCountText(ChangeCount);
        return false;
    }
    SetScore(record->score);
    RMBCount = 0;
    StarCount = 0;
    isHaveNotOpen = false;
    isHaveRedEnvelope = false;
    isFirstOpenGift = true;
    isFirstSaveDollar = true;
    isNewUser = true;
    ChangeCount = Allowances::kRefreshes;
    ReviveCount = Allowances::kRevives;
    GameTotalNumber = record->GameTotalNumber;
    TotalMoveCount = record->TotalMoveCount;
    if (bot) {
        for (int i = 1; i < bot->childCount(); ++i) {
            engine::GameObject& child = bot->GetChild(i)->gameObject();
            if (child.name == "Refreshbutton") {
                child.SetActive(false);  // no refresh during the tutorial
            }
        }
    }
    SetText();
    RestoreCells(*record, true);
    CheckAbilitiContinue();
    return true;
}

void Manager::SetGuilHand(bool is_active) {
    if (!guid_hand) {
        return;
    }
    mySequence.Kill();
    if (is_active) {
        using engine::Tween;
        HandPath path = kHandPaths[std::clamp(session->countHelp, 0, 3)];
        path.start.x = session->POS_BLOCK_BOT[1];
        path.target.y -= Block::LiftAboveFinger(*session) - PlayerComfort::LIFT_DEFAULT;
        engine::Transform& hand = *guid_hand;
        hand.SetPosition(path.start);
        const auto linear = engine::Ease::Linear;
        mySequence = engine::Sequence::Create()
                         .AppendInterval(0.2f)
                         .Append(Tween::Scale(hand, 1.0f, 0.3f).SetEase(linear))
                         .AppendInterval(0.3f)
                         .Append(Tween::Move(hand, path.target, 1.0f).SetEase(linear))
                         .AppendInterval(0.5f)
                         .Append(Tween::Scale(hand, 1.2f, 0.3f).SetEase(linear))
                         .Append(Tween::Move(hand, path.target, 0.7f).SetEase(linear));
        mySequence.SetLoops(-1, engine::LoopType::Restart);
    }
    guid_hand->gameObject().SetActive(is_active);
}

// Writes the board as JSON to a file of its own and leaves PlayerPrefs alone, so LoadGameData does
// not pick it up. A failed write is logged and not reported to the caller.
void Manager::SaveFile(const std::string& name) {
    const std::string path = engine::Platform().PersistentDataPath() + "/" + name + ".json";
    if (auto error = engine::DurableFile::ReplaceWhole(path, BuildRecord().ToJson())) {
        engine::Log::Error("Manager: cannot write " + path + ": " + error->message);
        return;
    }
    engine::Log::Info("Manager: board written to " + path);
}

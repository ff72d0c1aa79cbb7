// The leaderboard popup: the variant's heading, ten table rows and the player's own row, the
// rename field, the loading indicator and the failure notice. Shared by every scene.

#include <string>

#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "scenes/SharedPopups.h"
#include "scenes/UiKit.h"
#include "scenes/art/SpriteNames.h"
#include "screens/DataServer.h"
#include "screens/HiScore.h"
#include "screens/LeaderBoard.h"
#include "screens/PlayerName.h"

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace ui;

namespace {

constexpr Vec2 kPanel{640, 1000};
constexpr int kTableRows = 10;
constexpr float kFirstRowY = -140;  // from the panel's top
constexpr float kRowPitch = 62;
constexpr Vec2 kRowSize{580, 56};
constexpr Vec2 kOwnRowSize{600, 68};
constexpr float kOwnRowGap = 12;
// Works out to -415: the panel's bottom edge lies 500 below its centre, and 85 lifts the rename
// controls above it. This follows the panel's height from the bottom while the rows count down
// from the top, so a shorter panel brings the two together.
constexpr float kRenameY = -kPanel.y / 2 + 85;  // from the panel's centre
const Color kRowInk{0.16f, 0.1f, 0.32f, 1};

// x is the centre of the text box measured from the anchored edge, so callers add or subtract half
// the width to line up an edge. The 50 high box fits both the 56 and the 68 high row.
engine::Text* RowText(const std::string& name, GameObject& row, Anchor anchor, float x, float width,
                      int fontSize, Color color, TextAnchor alignment) {
    engine::Text* text = Label(name, row, anchor, {x, 0}, {width, 50}, "", fontSize, color);
    text->alignment = alignment;
    return text;
}

// A row of the table, or the player's own row with its rank at the start; inactive.
HiScore* MakeRow(GameObject& frame, const std::string& name, float y, bool own) {
    const Vec2 size = own ? kOwnRowSize : kRowSize;
    GameObject* row = Element(name, frame, kTop, {0, y}, size);
    AddImage(*row, own ? SpriteNames::LB_ROW_OWN : SpriteNames::LB_ROW, true)->raycastTarget =
        false;
    auto* hiScore = row->AddComponent<HiScore>();
    const Color ink = own ? kRowInk : kInk;
    float left = 16;
    if (own) {
        // Only the own row gets a rank text. Table rows leave txtStt unassigned here, so code that
        // fills the rows has to allow for that. The box covers 10 to 110, where the avatar then
        // starts.
        hiScore->txtStt =
            RowText("txtStt", *row, kLeft, 60, 100, 30, kRowInk, TextAnchor::MiddleCenter);
        left = 110;
    }
    AddImage(*Element("avatar", *row, kLeft, {left + 22, 0}, {44, 44}), SpriteNames::LB_AVATAR)
        ->raycastTarget = false;
    // The name takes the width that the avatar and the score leave. In a table row the avatar
    // covers 16 to 60, the name 72 to 406 (580 - 72 - 150 - 24 = 334) and the score 414 to 564; in
    // the own row the name covers 166 to 426. The 24 is the score's margin of 16 plus a gap of 8.
    const float nameLeft = left + 56;
    const float scoreWidth = 150;
    const float nameWidth = size.x - nameLeft - scoreWidth - 24;
    hiScore->txtName = RowText("txtName", *row, kLeft, nameLeft + nameWidth / 2, nameWidth, 28, ink,
                               TextAnchor::MiddleLeft);
    hiScore->txtScore = RowText("txtScore", *row, kRight, -16 - scoreWidth / 2, scoreWidth, 30,
                                own ? kRowInk : kGold, TextAnchor::MiddleRight);
    row->SetActive(false);
    return hiScore;
}

// Builds two states of one strip at the same height: the RENAME button, and the input field with
// its OK button, which start inactive. The field covers -270 to 110 and OK 125 to 275, while
// RENAME covers -150 to 150 and overlaps both, so only one state fits at a time.
void MakeRename(LeaderBoard& board, GameObject& frame) {
    // The callbacks copy this Ref and test it before use, because they run after this function has
    // returned and the board may be gone by then.
    const engine::Ref<LeaderBoard> boardRef(&board);
    board.renameButton = WideButton("RenameButton", frame, {0, kRenameY}, 300,
                                    SpriteNames::BUTTON_BLUE, "RENAME", [boardRef] {
                                        if (boardRef) {
                                            boardRef->SetActiveRename(true);
                                        }
                                    });
    GameObject* field = Element("InputField", frame, kCentre, {-80, kRenameY}, {380, 84});
    AddImage(*field, SpriteNames::PANEL_LIGHT, true);
    auto* input = field->AddComponent<engine::InputField>();
    input->characterLimit = static_cast<int>(PlayerName::MAX_CHARACTERS);
    input->textComponent = Label("Text", *field, kStretch, {}, {-40, 0}, "", 30, kRowInk);
    input->onValueChanged.AddListener([boardRef](const std::string&) {
        if (boardRef) {
            boardRef->ChangeValueInput();
        }
    });
    field->SetActive(false);
    board.inputField = input;

    GameObject* ok = WideButton("OkRename", frame, {200, kRenameY}, 150, SpriteNames::BUTTON_GREEN,
                                "OK", Call(&board, &LeaderBoard::OKRename));
    board.okRename = ok->GetComponent<engine::Button>();
    board.imgOkRename = ok->GetComponent<engine::Image>();
    ok->SetActive(false);
}

// The notice hangs from the popup's root, not from the frame, so switching the frame off does not
// take the notice with it.
void MakeNotice(LeaderBoard& board, GameObject& root) {
    const engine::Ref<LeaderBoard> boardRef(&board);
    GameObject* notice = Panel("noti", root, {520, 360});
    Label("Text", *notice, kCentre, {0, 50}, {440, 120}, "NO CONNECTION", 40);
    WideButton("OkButton", *notice, {0, -90}, 260, SpriteNames::BUTTON_GREEN, "OK", [boardRef] {
        if (boardRef) {
            boardRef->SetActiveNoti(false);
        }
    });
    board.noti = notice;
}

}  // namespace

// Looks sprites up by name, so they must have been generated before this call; BuildMenuScene runs
// GenerateAssetsOnce first. The returned pointer refers to a component on the popup's root, and
// callers may ignore it.
LeaderBoard* BuildLeaderBoardPopup(GameObject& canvas, const SessionRef& session) {
    GameObject::Create("DataServer")->AddComponent<DataServer>();  // kept: one for every scene
    Popup popup = MakePopup("LeaderBoard", canvas, kPanel);
    auto* board = popup.root->AddComponent<LeaderBoard>();
    board->session = session;
    board->imageShadow = popup.dimmer;
    board->Frame = popup.frame;
    GameObject& frame = *popup.frame;

    board->title88 = engine::Resources::GetSprite(SpriteNames::TITLE_8X8);
    board->title1010 = engine::Resources::GetSprite(SpriteNames::TITLE_CLASSIC);
    board->titleBomb = engine::Resources::GetSprite(SpriteNames::TITLE_BOMBS);
    board->titleTime = engine::Resources::GetSprite(SpriteNames::TITLE_TIMED);
    board->title =
        AddImage(*Element("title", frame, kTop, {0, -66}, {300, 70}), SpriteNames::TITLE_CLASSIC);
    board->title->raycastTarget = false;
    IconButton("CloseButton", frame, kTopRight, {-20, -20}, SpriteNames::ICON_CLOSE,
               Call(board, &LeaderBoard::Hide), 80);

    // The order in hiScores matters: indices 0 to 9 are the table from the top down, and the own
    // row is pushed last, at index 10.
    for (int i = 0; i < kTableRows; ++i) {
        board->hiScores.push_back(
            MakeRow(frame, "Row" + std::to_string(i), kFirstRowY - i * kRowPitch, false));
    }
    // The y of a row is its centre, so half the height difference keeps the taller own row from
    // eating into the gap: -140 - 620 - 12 - 6 = -778. Its top edge is then at -744, 18 below the
    // tenth row's bottom edge at -726: the usual 6 between rows plus 12.
    const float ownY =
        kFirstRowY - kTableRows * kRowPitch - kOwnRowGap + (kRowSize.y - kOwnRowSize.y) / 2;
    board->hiScores.push_back(MakeRow(frame, "OwnRow", ownY, true));
    MakeRename(*board, frame);

    engine::Text* loading =
        Label("loadingObject", *popup.root, kCentre, {}, {400, 60}, "LOADING...", 36);
    loading->gameObject().SetActive(false);
    board->loadingObject = &loading->gameObject();
    MakeNotice(*board, *popup.root);
    return board;
}

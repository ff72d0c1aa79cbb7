#pragma once
// The leaderboard popup: a loading state while the score server answers, then the table (ten
// rows and the player's own row with its rank), a failure notice, and the rename field. Each
// state sets the popup id the back key reads and restores the previous one when it closes.

#include <cstdint>
#include <vector>

#include "board/Data.h"
#include "board/GameSession.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "play/PlayScreens.h"
#include "screens/HiScore.h"
#include "screens/LeaderBoardData.h"

class LeaderBoard : public engine::Behaviour<LeaderBoard>, public LeaderboardPopup {
public:
    static inline engine::Ref<LeaderBoard> instance;
    SessionRef session;  // the game of this scene, handed by its builder

    static constexpr std::size_t kMinNameLength = 3;  // UTF-16 units a new name needs

    std::vector<engine::Ref<HiScore>> hiScores;     // the table rows, then the player's own row
    engine::Ref<engine::GameObject> Frame;          // the popup panel
    engine::Ref<engine::Image> imageShadow;         // the dimmer
    engine::Ref<engine::GameObject> loadingObject;  // shown while the table loads
    engine::Ref<engine::GameObject> noti;           // the failure notice
    engine::Ref<engine::GameObject> renameButton;   // opens the rename field
    engine::Ref<engine::InputField> inputField;     // the new name
    engine::Ref<engine::Button> okRename;           // confirms the new name
    engine::Ref<engine::Image> imgOkRename;         // its picture, greyed while refused
    engine::Ref<engine::Image> title;               // the heading: the variant's title
    engine::SpritePtr title88, title1010, titleBomb, titleTime;
    int32_t idPopupPre = Data::POPUP_NONE;  // the popup id to restore when the board closes

    void Awake() override;  // a second copy destroys its own object

    // Opens the popup in its loading state (the dimmer and the loading indicator); the panel
    // shows once the table has arrived (SetData).
    void Show();
    // Fills the rows from `list` (surplus entries ignored, rows beyond it left as they were),
    // the own row with "#" + playerPos, and shows the panel with the variant's heading.
    void SetData(const std::vector<LeaderBoardData::Player>& list, int32_t scorePlayer,
                 int32_t playerPos, int32_t playerIDAvatar);
    // Pulses the board and closes it with its loading indicator and notice.
    void Hide() override;
    void SetActiveLoading(bool isActive);
    // Shows or hides the failure notice.
    void SetActiveNoti(bool isActive) override;
    // Opens the rename field with the current name, or closes it back to the board.
    void SetActiveRename(bool isActive) override;
    // The field changed: the confirm button works only for names of kMinNameLength or more.
    void ChangeValueInput();
    // Stores the new name under "Name" and reloads the board under it.
    void OKRename();

private:
    engine::SpritePtr Heading() const;
};

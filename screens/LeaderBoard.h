#pragma once
// The leaderboard popup's states the back key steps through: the board, its failure notice and
// the rename field. Each restores the popup id the back key reads when it closes. The table
// and its score server are not part of this build.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

class LeaderBoard : public engine::Behaviour<LeaderBoard> {
public:
    static inline engine::Ref<LeaderBoard> instance;

    engine::Ref<engine::GameObject> Frame;          // the popup panel
    engine::Ref<engine::Image> imageShadow;         // the dimmer
    engine::Ref<engine::GameObject> loadingObject;  // shown while the table loads
    engine::Ref<engine::GameObject> noti;           // the failure notice
    engine::Ref<engine::GameObject> renameButton;   // opens the rename field
    engine::Ref<engine::InputField> inputField;     // the new name
    engine::Ref<engine::Button> okRename;           // confirms the new name
    int32_t idPopupPre = 0;                         // the popup id to restore when the board closes

    void Awake() override;  // a second copy destroys its own object

    // Opens the popup in its loading state (the dimmer and the loading indicator); the panel
    // shows once the table has arrived.
    void Show();

    // Pulses the board and closes it with its loading indicator and notice.
    void Hide();
    // Shows or hides the failure notice.
    void SetActiveNoti(bool isActive);
    // Opens the rename field with the current name, or closes it back to the board.
    void SetActiveRename(bool isActive);
};

#pragma once
// The popups both the play scene and the menu scene show, built into a scene's canvas.

#include "board/GameSession.h"
#include "engine/core/GameObject.h"

class LeaderBoard;
class Setting;

// The settings popup, inactive; its buttons are bound to the returned component.
Setting* BuildSettingPopup(engine::GameObject& canvas, const SessionRef& session);
// The leaderboard with its loading indicator, failure notice and rename field, inactive.
LeaderBoard* BuildLeaderBoardPopup(engine::GameObject& canvas, const SessionRef& session);

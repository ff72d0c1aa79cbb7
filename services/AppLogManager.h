#pragma once
// A placeholder component for application logging; the engine's log serves for now.

#include "engine/core/Component.h"

class AppLogManager : public engine::Behaviour<AppLogManager> {};

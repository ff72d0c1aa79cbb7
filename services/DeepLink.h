#pragma once
// A placeholder component of the deep-link handling: it has no behaviour of its own (the
// deferred link is handled by GameManager).

#include "engine/core/Component.h"

class DeepLink : public engine::Behaviour<DeepLink> {};

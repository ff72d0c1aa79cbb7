/*
 * Builds the play scene in code: reusable templates kept by name in the engine's store, and the
 * live camera, board, pools, score labels, tray and controller that use them. BuildGamePlayScene
 * fixes the order: sprites are registered and the session has a board size before anything
 * measures the board, and the camera exists before the controller looks it up. One session
 * reference goes to the board, the tray's view, the controller and several pools, so they share
 * one game state. Parts that appear later, such as the end label and the guide hand, are made
 * inactive and handed to the controller.
 */
#include "scenes/GamePlayScene.h"

#include <array>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlockEndGame.h"
#include "board/Cell.h"
#include "board/CellShadown.h"
#include "board/Cells.h"
#include "board/CrackController.h"
#include "board/Data.h"
#include "board/MyResources.h"
#include "board/PoolAddTime.h"
#include "board/PoolCrack.h"
#include "board/PoolsBlockEnd.h"
#include "board/PoolsBomb.h"
#include "board/PoolsCellShadown.h"
#include "board/PoolsRocket.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "infra/AudioSetup.h"
#include "infra/Pools.h"
#include "play/ComfortView.h"
#include "play/Manager.h"
#include "scenes/Assets.h"
#include "scenes/BlockTemplates.h"
#include "scenes/GamePlayUi.h"
#include "scenes/SceneBasics.h"
#include "scenes/ServicesObjects.h"
#include "scenes/Skeletons.h"
#include "scenes/art/Palette.h"
#include "scenes/art/SpriteNames.h"
#include "screens/FlashLight.h"
#include "screens/ScoreAndEffect.h"

namespace {

// Layout (world units). The board sits one row below its nominal place: a piece lands one row
// above the cell under its anchor, which is then the cell the player sees under it.
constexpr float kTrayY = -5.0f;       // the guide hand starts over the middle slot at y -5.56
constexpr float kControllerY = -100;  // far below the tray: its touch ray meets a piece first
// A larger z lies farther back: the frame at 1 stays behind the board's items, while the end label
// at -5 comes in front of them.
constexpr float kBoardFrameZ = 1;
constexpr float kBoardFrameMargin = 0.3f;
// The bomb variant's decoration (around the frame, relative to its middle).
constexpr float kBombGlowWidth = 0.16f;
constexpr float kBombGlowBehindFrame = 0.1f;
constexpr float kBombCornerInset = 0.8f;  // from the frame's upper corners, on its top edge
constexpr float kBombCornerZ = -3;        // over the frame and the board's items
constexpr float kBombCornerScale = 0.8f;
constexpr float kBombCornerTilt = 15;  // degrees, leaning outward
// Indexes below this pick a colour from Palette::CELL, name a burst effect and get a score label,
// so the palette needs at least this many entries.
constexpr int kColours = 6;

// The refresh button sits under the header's refresh indicators, below the last slot.
constexpr float kRefreshX = kRefreshButtonWorldX;
// The button is a child of the tray, so the tray's y is taken off the world y: a world y of -7
// would become -7 + 5 = -2 here. The x needs no such step because the tray stands at x 0.
constexpr float kRefreshY = kRefreshButtonWorldY - kTrayY;
constexpr float kRefreshScale = 0.55f;
constexpr float kEndLabelY = 0.5f;
// The hand object's scale of 1.2 applies to this offset too, so the picture ends up 0.36 to the
// right of the marked point and 0.504 below it.
constexpr engine::Vec3 kFingertipToPicture{0.3f, -0.42f, 0};

engine::Color ToColor(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

engine::SpritePtr Sprite(const char* name) {
    return engine::Resources::GetSprite(name);
}

// A template of the store, made by `make` the first time it is asked for.
template <class Make>
engine::GameObject* TemplateNamed(const std::string& name, Make make) {
    // The name is the key: when the scene is built again the stored template comes back and `make`
    // does not run, so changes made to a template in between are still there.
    if (engine::GameObject* made = engine::Engine::Get().FindTemplate(name)) {
        return made;
    }
    engine::GameObject* object = engine::Engine::Get().CreateTemplate(name);
    make(*object);
    return object;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* sprite,
                                  engine::Color color = engine::Color::White()) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = Sprite(sprite);
    renderer->color = color;
    return renderer;
}

Cell* CellTemplate() {
    return TemplateNamed("Cell",
                         [](engine::GameObject& object) {
                             auto* cell = object.AddComponent<Cell>();
                             cell->sprFront = AddSprite(object, SpriteNames::NET);
                             // The flash light shows through enabled masks, so the mask starts
                             // switched off. Left on in the template, it would let the light show
                             // on cells that hold nothing.
                             auto* mask = object.AddComponent<engine::SpriteMask>();
                             mask->sprite = Sprite(SpriteNames::CELL_SHADOW);
                             mask->enabled = false;
                             cell->spriteMask = mask;
                         })
        ->GetComponent<Cell>();
}

CellShadown* ShadowTemplate() {
    return TemplateNamed("CellShadown",
                         [](engine::GameObject& object) {
                             object.AddComponent<CellShadown>()->spr =
                                 AddSprite(object, SpriteNames::CELL_SHADOW);
                         })
        ->GetComponent<CellShadown>();
}

CrackController* CrackTemplate() {
    return TemplateNamed("Crack",
                         [](engine::GameObject& object) {
                             AddSprite(object, SpriteNames::CRACK);
                             object.AddComponent<CrackController>();
                         })
        ->GetComponent<CrackController>();
}

BlockEndGame* EndBlockTemplate() {
    return TemplateNamed("BlockEnd",
                         [](engine::GameObject& object) {
                             object.AddComponent<BlockEndGame>()->spriteRenderer =
                                 AddSprite(object, SpriteNames::BLOCK_END);
                         })
        ->GetComponent<BlockEndGame>();
}

// A count written over an item's picture, at `offset` from its centre.
engine::TextMesh* AddCountText(engine::GameObject& item, engine::Vec3 offset, engine::Color color) {
    engine::GameObject* label = engine::GameObject::Create("txtCount", &item.transform());
    label->transform().localPosition = offset;
    auto* text = label->AddComponent<engine::TextMesh>();
    text->characterSize = 0.36f;
    text->bold = true;
    text->color = color;
    return text;
}

// The board items, drawn over their cells.
Bomb* BombTemplate() {
    return TemplateNamed("Bomb",
                         [](engine::GameObject& object) {
                             auto* bomb = object.AddComponent<Bomb>();
                             bomb->skeletonAnimation = Skeletons::AddWorld(
                                 object, engine::SkeletonData::Load(Skeletons::BOMB), "idle");
                             // On this path skeletonAnimation stays null while the count below is
                             // still added, so code that uses the bomb must not take the animation
                             // for granted.
                             if (!bomb->skeletonAnimation) {
                                 AddSprite(object, SpriteNames::BOMB);  // still, but shown
                             }
                             bomb->txtCount = AddCountText(object, {-0.02f, -0.05f, -0.01f},
                                                           engine::Color::White());
                         })
        ->GetComponent<Bomb>();
}

Rocket* CollectibleTemplate(const char* name, const char* sprite) {
    // The kinds of collectible need different names. With a shared name the second call would find
    // the first template and return it with the wrong picture.
    return TemplateNamed(name,
                         [sprite](engine::GameObject& object) {
                             AddSprite(object, sprite);
                             object.AddComponent<Rocket>();
                         })
        ->GetComponent<Rocket>();
}

RocketFly* RocketFlyTemplate() {
    return TemplateNamed("RocketFly",
                         [](engine::GameObject& object) {
                             AddSprite(object, SpriteNames::ROCKET);
                             object.AddComponent<RocketFly>();
                         })
        ->GetComponent<RocketFly>();
}

TimeAdd* TimeAddTemplate() {
    return TemplateNamed("TimeAdd",
                         [](engine::GameObject& object) {
                             AddSprite(object, SpriteNames::ADD_TIME);
                             auto* item = object.AddComponent<TimeAdd>();
                             item->txtCount =
                                 AddCountText(object, {0, -0.035f, -0.01f}, ToColor(Palette::INK));
                         })
        ->GetComponent<TimeAdd>();
}

// The effects of Pools: a burst per colour index ("0".."5"), the hint marker "Suggest" and the
// bomb's explosion "Explosive".
std::vector<engine::Ref<engine::GameObject>> EffectTemplates() {
    std::vector<engine::Ref<engine::GameObject>> effects;
    for (int k = 0; k < kColours; ++k) {
        // The template's name is its colour index as text, so the burst for colour 3 is found
        // under "3". Renaming one would break the lookup by index.
        effects.push_back(TemplateNamed(std::to_string(k), [k](engine::GameObject& object) {
            AddSprite(object, SpriteNames::SPARK, ToColor(Palette::CELL[k]));
        }));
    }
    effects.push_back(TemplateNamed("Suggest", [](engine::GameObject& object) {
        AddSprite(object, SpriteNames::CELL_SHADOW, ToColor(WithAlpha(Palette::GOLD, 0.55f)));
    }));
    effects.push_back(TemplateNamed("Explosive", [](engine::GameObject& object) {
        object.transform().localScale = engine::Vec3::One() * 3;
        AddSprite(object, SpriteNames::SPARK, ToColor(Palette::CELL[5]));
    }));
    return effects;
}

// The square around the board's cells: its middle and its side.
struct FrameBox {
    engine::Vec3 centre;
    float side;
};

FrameBox BoardFrameBox(const GameSession& session) {
    const int n = session.MATRIX_N;
    // n cells in a row have n - 1 steps between their centres, and half of those lead from cell
    // (0, 0) to the middle: for n = 10 that is 4.5 steps right and 4.5 steps up.
    const engine::Vec3 middle = session.MatrixToPos(0, 0) +
                                engine::Vec3(1, 1, 0) * (session.DISTANCE_BLOCK * (n - 1) / 2.0f);
    // The y goes one step down to follow MakeBoard, which shifts the cells' parent by the same
    // amount. Change one without the other and the frame no longer surrounds the cells. The side
    // is n whole steps plus the margin at both ends, so 10 steps + 0.6 for n = 10.
    return {{middle.x, middle.y - session.DISTANCE_BLOCK, kBoardFrameZ},
            session.DISTANCE_BLOCK * static_cast<float>(n) + 2 * kBoardFrameMargin};
}

void MakeBackdrop(const GameSession& session) {
    MakeBackground();
    const FrameBox box = BoardFrameBox(session);
    engine::GameObject* frame = engine::GameObject::Create("BoardFrame");
    frame->transform().localPosition = box.centre;
    engine::SpriteRenderer* renderer = AddSprite(*frame, SpriteNames::BOARD_FRAME);
    // The size comes from the session, so the same picture frames boards of different sizes.
    // Slicing keeps its border from being stretched along with the middle.
    renderer->size = {box.side, box.side};
    renderer->sliced = true;
}

// The bomb variant's own look, hidden until the controller shows it there: an ember glow around
// the board's frame and a bomb near each end of its top edge.
engine::GameObject* MakeBombDecoration(const GameSession& session) {
    const FrameBox box = BoardFrameBox(session);
    engine::GameObject* layer = engine::GameObject::Create("boomLayer");
    layer->transform().localPosition = box.centre;
    engine::GameObject* glow = engine::GameObject::Create("Glow", &layer->transform());
    glow->transform().localPosition = {0, 0, kBombGlowBehindFrame};
    engine::SpriteRenderer* ember =
        AddSprite(*glow, SpriteNames::BOARD_FRAME, ToColor(Palette::BOMB_EMBER));
    // The glow is drawn with the frame's own picture, made 2 * 0.16 = 0.32 larger in both
    // directions, so a rim of 0.16 shows on each side of the frame that covers the rest.
    ember->size = engine::Vec2{box.side, box.side} + engine::Vec2{1, 1} * (2 * kBombGlowWidth);
    ember->sliced = true;
    for (const float side : {-1.0f, 1.0f}) {
        engine::GameObject* bomb = engine::GameObject::Create("Bomb", &layer->transform());
        // Positions are relative to the frame's middle. For a side of 10, the bombs stand at x
        // -4.2 and 4.2, both at y 5 on the top edge.
        bomb->transform().localPosition = {side * (box.side / 2 - kBombCornerInset), box.side / 2,
                                           kBombCornerZ};
        bomb->transform().localScale = engine::Vec3::One() * kBombCornerScale;
        // A positive angle turns counter-clockwise, so the left bomb (side -1) gets +15 and the
        // right one -15, and both lean away from the board.
        bomb->transform().localRotationZ = -side * kBombCornerTilt;
        AddSprite(*bomb, SpriteNames::BOMB);
    }
    // The children are added first and hidden together with their parent, so one SetActive on the
    // returned layer shows the whole decoration.
    layer->SetActive(false);
    return layer;
}

void MakeSpriteTable() {
    auto* table = engine::GameObject::Create("MyResources")->AddComponent<MyResources>();
    // The lists are filled in the order of the SpriteNames arrays, so an index means the same
    // picture in both. Reordering an array changes what a stored index shows.
    for (const char* name : SpriteNames::CELL_FRONT) {
        table->spriteCellFront.push_back(Sprite(name));
    }
    for (const char* name : SpriteNames::CELL_GLYPH) {
        table->spriteCellGlyph.push_back(Sprite(name));
    }
    table->spriteCellFrontSlive = Sprite(SpriteNames::CELL_SHADOW);
    table->spriteCellBomb = Sprite(SpriteNames::BLOCK_END_BOMB);
    table->spriteNet = Sprite(SpriteNames::NET);
    table->spriteCellTime = Sprite(SpriteNames::BLOCK_END_TIME);
    for (const char* name : SpriteNames::ENDS) {
        table->endsName.push_back(Sprite(name));
    }
}

// A pool of `Holder` named like it, handed the scene's session for the items it makes.
template <class Holder>
Holder* MakePool(const char* name, const SessionRef& session) {
    // The holder is returned so that the caller can set its prefab, whose type differs from pool
    // to pool.
    auto* pool = engine::GameObject::Create(name)->AddComponent<Holder>();
    pool->session = session;
    return pool;
}

void MakePools(const SessionRef& session) {
    engine::GameObject::Create("Pools")->AddComponent<Pools>()->objectPrefabs = EffectTemplates();
    MakePool<PoolsCellShadown>("PoolsCellShadown", session)->objectPrefab = ShadowTemplate();
    MakePool<PoolCrack>("PoolCrack", session)->objectPrefab = CrackTemplate();
    MakePool<PoolsBlockEnd>("PoolsBlockEnd", session)->objectPrefab = EndBlockTemplate();
    // This pool, like Pools and PoolAddTime, is not given the session, so it is made without
    // MakePool.
    engine::GameObject::Create("PoolsBomb")->AddComponent<PoolsBomb>()->objectPrefab =
        BombTemplate();
    auto* collectibles = MakePool<PoolsRocket>("PoolsRocket", session);
    collectibles->objectPrefab = CollectibleTemplate("Star", SpriteNames::STAR);
    collectibles->RedPrefab = CollectibleTemplate("Red", SpriteNames::RED_ENVELOPE);
    collectibles->rocketFlyPrefabs = RocketFlyTemplate();
    engine::GameObject::Create("PoolAddTime")->AddComponent<PoolAddTime>()->objectPrefab =
        TimeAddTemplate();
}

void MakeScoreLabels() {
    engine::GameObject* root = engine::GameObject::Create("ScoreAndEffect");
    auto* labels = root->AddComponent<ScoreAndEffect>();
    // scores and txtScores grow together, so entry k in both lists belongs to the same label, the
    // one tinted for colour k. Keep the two push_back calls paired.
    for (int k = 0; k < kColours; ++k) {
        engine::GameObject* label =
            engine::GameObject::Create("Score" + std::to_string(k), &root->transform());
        auto* text = label->AddComponent<engine::TextMesh>();
        text->color = ToColor(Tone(Palette::CELL[k], 0.35f));
        text->characterSize = 0.6f;
        text->bold = true;
        label->transform().localScale = engine::Vec3{};  // grows in when shown
        label->SetActive(false);
        labels->scores.push_back(&label->transform());
        labels->txtScores.push_back(text);
    }
    engine::GameObject* praise = engine::GameObject::Create("Effect", &root->transform());
    // The renderer starts with the first praise picture, while the effects list filled below holds
    // the full choice, in the order of SpriteNames::PRAISE.
    labels->sprEffect = AddSprite(*praise, SpriteNames::PRAISE[0]);
    praise->transform().localScale = engine::Vec3{};
    praise->SetActive(false);
    labels->effect = &praise->transform();
    for (const char* name : SpriteNames::PRAISE) {
        labels->effects.push_back(engine::Resources::GetSprite(name));
    }
}

// The light that sweeps over the occupied cells now and then; it shows only inside their masks.
void MakeFlashLight() {
    engine::GameObject* object = engine::GameObject::Create("FlashLight");
    object->transform().localPosition = {-4.72f, 5.48f, -1.1f};
    object->transform().localRotationZ = -45;  // across its diagonal path
    engine::SpriteRenderer* light =
        AddSprite(*object, SpriteNames::FLASH, engine::Color{1, 1, 1, 0.7f});
    // This pairs with the SpriteMask that CellTemplate puts on the cells. Without it the light
    // would be drawn across the whole board and the space around it.
    light->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    object->AddComponent<FlashLight>();
}

void MakeBoard(const SessionRef& session) {
    engine::GameObject* object = engine::GameObject::Create("Cells");
    // One step down, the offset that BoardFrameBox allows for when it places the frame.
    object->transform().localPosition = {0, -session->DISTANCE_BLOCK, 0};
    auto* board = object->AddComponent<Cells>();
    board->session = session;
    board->cellPrefab = CellTemplate();
}

// The tray's fixed children, in the order the controller relies on: a base at index 0 (never
// touched), the refresh button (tag "Refresh", a collider the touch ray finds) and the
// particle anchor. Pieces are dealt after them. Returns the refresh button.
engine::Transform* MakeTrayChildren(engine::GameObject& tray) {
    // Created before its siblings so that it gets child index 0, with the refresh button at 1 and
    // the particle anchor at 2. A new fixed child shifts the index of the pieces dealt after them.
    engine::GameObject* base = engine::GameObject::Create("TrayBase", &tray.transform());
    base->transform().localPosition = {0, 0, kBoardFrameZ};

    engine::GameObject* refresh = engine::GameObject::Create("Refreshbutton", &tray.transform());
    refresh->tag = "Refresh";
    // The controller's layerMask holds this same layer, so on another layer the button would no
    // longer be found by the touch ray.
    refresh->layer = kTrayLayer;
    refresh->transform().localPosition = {kRefreshX, kRefreshY, -2};
    refresh->transform().localScale = engine::Vec3::One() * kRefreshScale;
    AddSprite(*refresh, SpriteNames::ICON_REFRESH);
    // The size is in the button's own units and shrinks with its scale: 1.1 * 0.55 gives a touch
    // area about 0.6 world units wide.
    refresh->AddComponent<engine::BoxCollider2D>()->size = {1.1f, 1.1f};

    engine::GameObject::Create("ParticleCollison", &tray.transform());
    return &refresh->transform();
}

engine::SpriteRenderer* MakeEndLabel() {
    engine::GameObject* label = engine::GameObject::Create("EndLabel");
    // The renderer is returned instead of the object, so the controller can change the picture and
    // still reach the object to show it.
    label->transform().localPosition = {0, kEndLabelY, -5};
    engine::SpriteRenderer* renderer = AddSprite(*label, SpriteNames::END_NO_MOVES);
    label->SetActive(false);
    return renderer;
}

// The hand object sits where its fingertip points; the picture hangs below and right of it.
engine::Transform* MakeGuideHand() {
    engine::GameObject* hand = engine::GameObject::Create("GuideHand");
    hand->transform().localScale = engine::Vec3::One() * 1.2f;
    engine::GameObject* picture = engine::GameObject::Create("Picture", &hand->transform());
    picture->transform().localPosition = kFingertipToPicture;
    AddSprite(*picture, SpriteNames::GUIDE_HAND);
    hand->SetActive(false);
    return &hand->transform();
}

void MakeControllerAndTray(const GamePlayUiRefs& ui, const SessionRef& session) {
    engine::GameObject* tray = engine::GameObject::Create("bot");
    tray->transform().localPosition = {0, kTrayY, 0};
    auto* comfort = tray->AddComponent<ComfortView>();
    comfort->session = session;
    // The fixed children are made here, before the controller exists, so no piece can be dealt
    // ahead of them.
    comfort->refreshButton = MakeTrayChildren(*tray);
    // The button in the world and its indicators on the canvas are separate objects at one place.
    // The view gets both, so it can keep them together.
    comfort->refreshIndicators = ui.refreshIndicators;

    engine::GameObject* object = engine::GameObject::Create("Manager");
    object->transform().localPosition = {0, kControllerY, 0};
    auto* manager = object->AddComponent<Manager>();
    manager->session = session;
    // The result of Find is used without a test, so MakeMainCamera must have run by now, and the
    // object must keep exactly this name.
    manager->cameraMain = engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>();
    manager->layerMask = engine::LayerBit(kTrayLayer);
    manager->bot = &tray->transform();
    manager->objectPrefabs = BlockTemplates();
    // The end label, the guide hand and the bomb decoration are made inactive. These references
    // are how the controller reaches them, as nothing else keeps the pointers.
    manager->spriteEnd = MakeEndLabel();
    manager->guid_hand = MakeGuideHand();
    manager->boomLayer = MakeBombDecoration(*session);
    // Copies the canvas references into the controller. They were collected earlier because the
    // canvas is built before this object exists.
    ui.WireInto(*manager);
}

}  // namespace

void BuildGamePlayScene(const SessionRef& session) {
    // Comes first because the templates and objects below look their sprites up by name while they
    // are built.
    GenerateAssetsOnce();
    // A size of 0 means that no variant has been set up. The frame, the board and the decoration
    // are measured from the session, so this must be settled before MakeBackdrop: with n = 0 the
    // frame's side would be just its two margins, 0.6.
    if (session->MATRIX_N == 0) {
        session->idTypeGame = Data::VARIANT_CLASSIC_10;
        session->Init();
    }
    MakeMainCamera();
    CreateSoundPool();
    CreateMusicManager();
    MakeBackdrop(*session);
    MakeSpriteTable();
    MakePools(session);
    MakeScoreLabels();
    MakeBoard(session);
    MakeFlashLight();
    // The canvas is built as the argument, so it is complete before the function starts to create
    // the tray and the controller.
    MakeControllerAndTray(BuildGamePlayUi(session), session);
    AddGamePlayServices();
}

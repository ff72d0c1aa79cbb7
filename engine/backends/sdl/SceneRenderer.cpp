/*
 * Turns the live scene into a list of draw commands and submits it only when it differs from the
 * list last submitted. World components and UI elements become meshes in screen pixels with y
 * running up; Add then makes a blit or fill of each quad that is upright and triangles of the
 * rest. The y axis is turned over to SDL's downward one only as commands are made. Drawing ahead
 * runs the same UI drawing methods but swaps another list into frame_ meanwhile, so it must run
 * between calls of Draw and never inside one.
 */
#include "engine/backends/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Clamping comes first, so a value outside 0 to 1 cannot wrap around in the cast: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// Sprites and texts keep their sortingOrder in different classes; copying the keys here lets
// DrawWorld sort both in one list. The component is not owned, and the item lives only for one
// DrawWorld call.
struct WorldItem {
    float z;
    int sortingOrder;
    const Component* component;
};

// Moves a mesh from a transform's local space to screen pixels.
void WorldToScreen(Mesh& mesh, const Transform& transform, const Camera& camera) {
    for (MeshVertex& v : mesh) {
        v.position = camera.WorldToScreenPoint(transform.TransformPoint(Vec3(v.position))).xy();
    }
}

// Moves a mesh from a UI element's own space to screen pixels.
void CanvasToScreen(Mesh& mesh, const UiPlacement& placement) {
    for (MeshVertex& v : mesh) {
        v.position = placement.toScreen.Apply(v.position);
    }
}

// Needs at least one point: the box starts as the first one, not as zero, which would pull the
// screen's origin into it.
UiRect BoundingBox(std::initializer_list<Vec2> points) {
    UiRect box{*points.begin(), *points.begin()};
    for (Vec2 p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

// Relies on TextAnchor being numbered row by row with three columns to a row. Value 5, for
// example, leaves 5 % 3 = 2, the right column.
LineAlignment LineAlignmentOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return LineAlignment::Left;
        case 2:
            return LineAlignment::Right;
        default:
            return LineAlignment::Center;
    }
}

// The text block of `size` placed inside `rect` by `alignment`; in an empty rectangle, the
// block's `alignment` point is at the rectangle.
UiRect AlignedBox(const UiRect& rect, Vec2 size, TextAnchor alignment) {
    const int index = static_cast<int>(alignment);
    const float column = static_cast<float>(index % 3);
    const float row = static_cast<float>(index / 3);
    const Vec2 room = rect.size() - size;
    // y runs up and row 0 is the top, so the top row puts all the spare height below the block.
    // For a 100 x 40 rectangle at the origin, a 60 x 20 block and index 5 (column 2, row 1), room
    // is 40 x 20 and min is (40, 10).
    const Vec2 min{rect.min.x + room.x * column / 2, rect.min.y + room.y * (2 - row) / 2};
    return {min, min + size};
}

SDL_Color Tint(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// A colour 0xAARRGGBB tinted by `tint`.
SDL_Color Modulate(std::uint32_t color, SDL_Color tint) {
    auto channel = [&](int shift, Uint8 by) {
        // The division truncates: 200 tinted by 128 gives 100. A tint of 255 leaves the channel
        // exactly as it was.
        return static_cast<Uint8>(((color >> shift) & 0xFF) * by / 255);
    };
    return {channel(16, tint.r), channel(8, tint.g), channel(0, tint.b), channel(24, tint.a)};
}

// Sizes within this of a whole number of source pixels are drawn unscaled.
constexpr float kUnscaledSlack = 0.01f;
// Screen pixels under which an edge counts as upright.
constexpr float kUprightSlack = 1e-3f;

int Round(float value) {
    return static_cast<int>(std::lround(value));
}

// Whole target pixels (start, length) from `from` to `from + size`; a size within
// kUnscaledSlack of `source` pixels becomes exactly that, so the picture is copied rather than
// scaled.
std::pair<int, int> Span(float from, float size, int source = 0) {
    const int start = Round(from);
    if (source > 0 && std::fabs(size - static_cast<float>(source)) < kUnscaledSlack) {
        return {start, source};
    }
    // The length is the distance between two rounded edges, so neighbours sharing an edge leave no
    // gap and no overlap. From 10.4 with size 5.3 it is 16 - 10 = 6, and a neighbour starting at
    // 15.7 begins at 16.
    return {start, Round(from + size) - start};
}

// Boxes that only touch along an edge count as disjoint, since they share no area.
bool Disjoint(const UiRect& a, const UiRect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

// Shared edges count as inside, so a box equal to its clip needs no cutting.
bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

// The target pixels of an unturned blit of `source` onto `target` that show only pixels of
// `core` (part of `source`), a pixel in from each side for the rounding of scaled picks.
SDL_Rect CoreOnTarget(const SDL_Rect& core, const SDL_Rect& source, const SDL_Rect& target) {
    if (core.w <= 0 || core.h <= 0) {
        return {};
    }
    const auto span = [](int from, int length, int sourceFrom, int sourceLength, int at) {
        // The product is taken in long long because two int lengths multiplied could overflow.
        // sourceLength must not be zero; AddUpright returns on empty sources before it gets here.
        return from +
               static_cast<int>(static_cast<long long>(at - sourceFrom) * length / sourceLength);
    };
    // For a source 10 wide drawn 25 wide at x = 100, a core from 2 to 8 maps to 105 and 120, and
    // the inset makes that 106 to 119. A core the inset uses up gives an empty rectangle.
    const int left = span(target.x, target.w, source.x, source.w, core.x) + 1;
    const int right = span(target.x, target.w, source.x, source.w, core.x + core.w) - 1;
    const int top = span(target.y, target.h, source.y, source.h, core.y) + 1;
    const int bottom = span(target.y, target.h, source.y, source.h, core.y + core.h) - 1;
    return right > left && bottom > top ? SDL_Rect{left, top, right - left, bottom - top}
                                        : SDL_Rect{};
}

// The width a text placed at `placement` wraps at when laid out at `pixelsPerUnit`.
int WrapPixels(const UiPlacement& placement, float pixelsPerUnit) {
    // Truncated, so 99.9 pixels wrap at 99 and not past the rectangle's edge. The floor of 1 keeps
    // the result apart from the 0 that DrawTextMesh passes for text without a rectangle.
    return std::max(1, static_cast<int>(placement.rect.size().x * pixelsPerUnit));
}

UiRect ScreenBox() {
    return {{0, 0}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

}  // namespace

// The renderer, both texture stores and the budget are held by pointer or reference, not owned, so
// they must outlive this object.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& text,
                             TextureBudget& budget, std::optional<SoftwareTarget> direct)
    : renderer_(renderer),
      direct_(std::move(direct)),
      sprites_(sprites),
      text_(text),
      budget_(budget) {
    // Untextured geometry (plain images) blends by the draw blend mode, which starts as none.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The list is built in full even when nothing has changed, because comparing it with shown_ is how
// that is found out.
bool SceneRenderer::Draw(bool force) {
    const Camera* camera = Camera::main();
    const Color background = camera ? camera->backgroundColor : Color::Black();
    frame_.Clear(Screen::width(), Screen::height(),
                 Tint({background.r, background.g, background.b, 1}));
    // Without a camera the UI is still drawn, over black. A size of zero must not get through, as
    // DrawTextMesh divides by it.
    if (camera && camera->orthographicSize > 0) {
        DrawWorld(*camera);
    }
    VisitUi([this](GameObject& object, const UiPlacement& placement, const UiRect* clip) {
        // The image goes before the text, so an object with both shows its text on top.
        if (const auto* image = object.GetComponent<Image>(); image && image->enabled) {
            DrawImage(*image, placement, clip);
        }
        if (const auto* text = object.GetComponent<Text>(); text && text->enabled) {
            DrawText(*text, placement, clip);
        }
    });
    sprites_.DropUnused();
    textSizes_.EndFrame();
    // Nothing this frame draws is let go.
    if (const void* scene = &Engine::Get().loadedScene(); scene != scene_) {
        // Only the address is kept, to be compared and never followed, so it does no harm if that
        // scene is gone. It starts as null, which makes the first frame count as a new scene.
        scene_ = scene;
        budget_.LetGoOfUnused();
    } else {
        budget_.EndFrame();
    }
    // A texture made or freed may reuse an address the frame on screen shows.
    const bool spritesChanged = sprites_.TakeChanged();  // both taken, whatever the first says
    const bool textChanged = text_.TakeChanged();
    const bool texturesChanged = spritesChanged || textChanged;
    if (!force && !texturesChanged && hasShown_ && frame_ == shown_) {
        return false;
    }
    frame_.Submit(renderer_, direct_ ? &*direct_ : nullptr);
    // shown_ has to be the list just submitted, since the next Draw compares against it. Swapping
    // saves a copy, and what lands in frame_ is cleared when the next frame starts.
    std::swap(frame_, shown_);
    hasShown_ = true;
    return true;
}

// Collects everything first and draws in a second pass: a mask met late in the walk must already
// be in activeMasks_ when a VisibleInsideMask sprite met earlier is drawn.
void SceneRenderer::DrawWorld(const Camera& camera) {
    std::vector<WorldItem> items;
    activeMasks_.clear();
    for (const Component* c : Engine::Get().LiveComponents()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* mask = dynamic_cast<const SpriteMask*>(c); mask && mask->sprite) {
            activeMasks_.push_back(MaskBox(*mask, camera));
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c);
                   sprite && sprite->sprite) {
            items.push_back({c->transform().position().z, sprite->sortingOrder, c});
        } else if (const auto* text = dynamic_cast<const TextMesh*>(c);
                   text && !text->text.empty()) {
            items.push_back({c->transform().position().z, text->sortingOrder, c});
        }
    }
    // The sort is stable so that items equal in both keys keep the order of LiveComponents. Depth
    // outranks sortingOrder: an item at z 5 goes before one at z 2 whatever their orders are.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.z != b.z ? a.z > b.z : a.sortingOrder < b.sortingOrder;
    });
    for (const WorldItem& item : items) {
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(item.component)) {
            DrawSprite(*sprite, camera);
        } else {
            // Only SpriteRenderer and TextMesh components are put in the list, so what is not the
            // first is the second. Another kind would need its own test before this cast.
            DrawTextMesh(static_cast<const TextMesh&>(*item.component), camera);
        }
    }
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const Camera& camera) {
    const Sprite& sprite = *renderer.sprite;
    const Vec2 size = renderer.DrawSize();
    // The box is centred on the transform's origin, so a sprite turns and scales about its middle:
    // a size of 2 x 1 runs from (-1, -0.5) to (1, 0.5).
    const UiRect local{size * -0.5f, size * 0.5f};
    Mesh mesh;
    if (renderer.sliced) {
        // The last argument is local units per source pixel, 0.01 for a sprite of 100 pixels per
        // unit. UI images pass 1 in its place.
        AddSliced(mesh, local, sprite, 1 / sprite.pixelsPerUnit);
    } else {
        AddQuad(mesh, local);
    }
    const Transform& transform = renderer.transform();
    WorldToScreen(mesh, transform, camera);
    const auto clip = MaskClipOf(renderer.gameObject(), camera);
    const SpriteRegion* region = sprites_.Get(renderer.sprite);
    if (renderer.maskInteraction != SpriteMaskInteraction::VisibleInsideMask) {
        Add(region, mesh, true, renderer.color, clip ? &*clip : nullptr);
        return;
    }
    // Any active mask in the world counts here, not only those above the sprite in the hierarchy.
    // With no active mask the loop adds nothing and the sprite stays hidden.
    for (const UiRect& box : activeMasks_) {
        const UiRect inside = clip ? clip->Intersect(box) : box;
        Add(region, mesh, true, renderer.color, &inside);
    }
}

void SceneRenderer::DrawTextMesh(const TextMesh& text, const Camera& camera) {
    const Transform& transform = text.transform();
    // orthographicSize is half the visible height: a screen 1080 pixels high with size 5 shows 10
    // units, so 108 pixels each.
    const float pixelsPerUnit = Screen::height() / (2 * camera.orthographicSize);
    // The scale's sign is dropped because a mirrored transform still needs a positive line height.
    const float linePixels =
        text.characterSize * std::fabs(transform.lossyScale().y) * pixelsPerUnit;
    const int asked =
        std::min(static_cast<int>(std::lround(text_.PointSizeForLineHeight(linePixels))),
                 TextTextures::kMaxPointSize);
    if (asked <= 0) {
        return;
    }
    // The size drawn may differ from the size asked. unitsPerPixel below is worked out from
    // points, so the text keeps its height on screen either way.
    const int points = textSizes_.ToDraw(&text, asked).points;
    const auto* texture = text_.Get(text.text, points, text.bold, 0, LineAlignmentOf(text.anchor));
    if (!texture) {
        return;
    }
    // Texture pixels to local units: one line is characterSize tall.
    const float unitsPerPixel = text.characterSize / text_.LineHeight(points);
    Mesh mesh;
    AddQuad(mesh,
            AlignedBox({}, Vec2(texture->width, texture->height) * unitsPerPixel, text.anchor));
    WorldToScreen(mesh, transform, camera);
    const auto clip = MaskClipOf(text.gameObject(), camera);
    if (const SpriteRegion* region = sprites_.Get(texture->sprite)) {
        Add(region, mesh, true, text.color, clip ? &*clip : nullptr);
    }
}

// The walk starts at the parent, so a mask does not clip its own object, and nested masks narrow
// the clip to their common part. nullopt means no clipping at all, which is not the same as an
// empty box.
std::optional<UiRect> SceneRenderer::MaskClipOf(const GameObject& object,
                                                const Camera& camera) const {
    std::optional<UiRect> clip;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const auto* mask = t->gameObject().GetComponent<SpriteMask>();
        if (!mask || !mask->isActiveAndEnabled() || !mask->sprite) {
            continue;
        }
        const UiRect screen = MaskBox(*mask, camera);
        clip = clip ? clip->Intersect(screen) : screen;
    }
    return clip;
}

// Takes all four corners because the mask may be turned; a 2 x 2 sprite at 45 degrees gets a box
// about 2.83 units wide. The sprite is read unchecked, so callers test it first.
UiRect SceneRenderer::MaskBox(const SpriteMask& mask, const Camera& camera) {
    const Transform& t = mask.transform();
    const Vec2 half = mask.sprite->WorldSize() * 0.5f;
    auto toScreen = [&](Vec2 local) {
        return camera.WorldToScreenPoint(t.TransformPoint(Vec3(local))).xy();
    };
    return BoundingBox({toScreen({-half.x, -half.y}), toScreen({half.x, -half.y}),
                        toScreen({half.x, half.y}), toScreen({-half.x, half.y})});
}

void SceneRenderer::DrawImage(const Image& image, const UiPlacement& placement,
                              const UiRect* clip) {
    const Color color = image.DrawColor();
    if (color.a <= 0) {
        return;
    }
    Mesh mesh;
    switch (image.type) {
        case Image::Type::Simple:
            AddQuad(mesh, placement.rect);
            break;
        case Image::Type::Sliced:
            if (image.sprite) {
                AddSliced(mesh, placement.rect, *image.sprite, 1);
            } else {
                AddQuad(mesh, placement.rect);
            }
            break;
        case Image::Type::Filled:
            if (image.sprite && image.sprite->HasBorders()) {
                AddSlicedFill(mesh, placement.rect, *image.sprite, 1, image.fillMethod,
                              image.ClampedFillAmount());
            } else {
                AddFilled(mesh, placement.rect, image.fillMethod, image.ClampedFillAmount());
            }
            break;
    }
    CanvasToScreen(mesh, placement);
    // A radial fill is not made of six-vertex rectangles, so it must not enter Add's quad loop.
    // The other fills still are.
    const bool quads =
        image.type != Image::Type::Filled || image.fillMethod != Image::FillMethod::Radial360;
    // No sprite means a plain coloured shape. A sprite without a region is left out instead, since
    // a null region would make Add paint a solid block.
    if (!image.sprite) {
        Add(nullptr, mesh, quads, color, clip);
    } else if (const SpriteRegion* region = sprites_.Get(image.sprite)) {
        Add(region, mesh, quads, color, clip);
    }
}

// A font size of 20 at a vertical scale of 1.5 asks for 30 points. Refusing sizes of zero or less
// here also protects TextPicture and AddText, which divide by the font size or the points.
int SceneRenderer::PointsAsked(const Text& text, const UiPlacement& placement) {
    if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) {
        return 0;
    }
    const float pixelsPerUnit = placement.VerticalScale();
    const int asked = std::min(static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)),
                               TextTextures::kMaxPointSize);
    // A rectangle less than one pixel wide on screen has no room to wrap in, so its text counts as
    // not shown.
    return static_cast<int>(placement.rect.size().x * pixelsPerUnit) > 0 ? asked : 0;
}

// With a rectangle 200 units wide, font size 20 and a band of 32 points, the text wraps at 200 *
// 32 / 20 = 320 pixels.
const TextTextures::Texture* SceneRenderer::TextPicture(const Text& text,
                                                        const UiPlacement& placement,
                                                        TextSizeBands::Size size) {
    // A band's picture wraps where the text would wrap at the band's size, whatever size it is
    // drawn at, so one picture serves the whole band.
    const int wrap =
        WrapPixels(placement, size.band ? static_cast<float>(size.points) / text.fontSize
                                        : placement.VerticalScale());
    return text_.Get(text.text, size.points, text.bold, wrap, LineAlignmentOf(text.alignment));
}

void SceneRenderer::DrawText(const Text& text, const UiPlacement& placement, const UiRect* clip) {
    const int asked = PointsAsked(text, placement);
    if (asked <= 0) {
        return;
    }
    const TextSizeBands::Size size =
        textSizes_.ToDraw(&text, asked, WrapPixels(placement, placement.VerticalScale()));
    if (const auto* texture = TextPicture(text, placement, size)) {
        AddText(text, placement, *texture, size.points, clip);
    }
}

void SceneRenderer::AddText(const Text& text, const UiPlacement& placement,
                            const TextTextures::Texture& texture, int points, const UiRect* clip) {
    // Undoes the scale the picture was made at: font size 20 from a 32 point picture is 0.625
    // units per pixel, so 320 pixels of picture fill 200 units.
    const float unitsPerPixel = static_cast<float>(text.fontSize) / points;
    Mesh mesh;
    AddQuad(mesh, AlignedBox(placement.rect, Vec2(texture.width, texture.height) * unitsPerPixel,
                             text.alignment));
    CanvasToScreen(mesh, placement);
    if (const SpriteRegion* region = sprites_.Get(texture.sprite)) {
        Add(region, mesh, true, text.color, clip);
    }
}

void SceneRenderer::DrawAhead(std::chrono::steady_clock::time_point until) {
    for (DrawAhead::Screen& screen : DrawAhead::Take()) {
        // A newer request for the same root replaces the waiting one and goes to the back of the
        // queue.
        std::erase_if(waiting_,
                      [&](const DrawAhead::Screen& known) { return known.root == screen.root; });
        waiting_.push_back(std::move(screen));
    }
    // What is drawn ahead goes into a list of its own, never submitted.
    std::swap(frame_, ahead_);
    // Stops at the first screen that runs out of time. It stays in front, so the next call takes
    // it up again before the others.
    while (!waiting_.empty() && PrepareScreen(waiting_.front(), until)) {
        waiting_.erase(waiting_.begin());
    }
    // Gives frame_ back the list it held before the call. ahead_ is then emptied so that its
    // commands do not pile up from call to call.
    std::swap(frame_, ahead_);
    ahead_.Clear(0, 0, {});
}

// A result of true means the caller may drop the screen from the queue, whether its pictures were
// made or there is nothing to make them for.
bool SceneRenderer::PrepareScreen(const DrawAhead::Screen& screen,
                                  std::chrono::steady_clock::time_point until) {
    GameObject* root = screen.root.get();
    const std::optional<UiPlacement> placement = root ? PlacementOf(*root) : std::nullopt;
    if (!placement) {
        return true;  // gone, or not on a canvas
    }
    // Each call goes over the whole screen again: what was made by an earlier one is found.
    bool finished = true;
    VisitUiTree(*root, *placement, [&](GameObject& object, const UiPlacement& at, const UiRect*) {
        // The visitor returns nothing and so cannot end the walk; once finished is false, the
        // objects left are passed over one by one.
        if (!finished || std::chrono::steady_clock::now() >= until) {
            finished = false;
            return;
        }
        // Pictures still hidden (turned off, or clear while they fade in) are made too.
        if (const auto* image = object.GetComponent<Image>()) {
            // Asked for directly because DrawImage returns early for a clear colour, before it
            // reaches the sprite.
            sprites_.Get(image->sprite);
            // Going the whole way to the blit also makes the scaled pictures that AddUpright asks
            // for at this size. No clip is passed, so parts a clip would hide are not skipped.
            DrawImage(*image, at, nullptr);
        }
        if (const auto* text = object.GetComponent<Text>()) {
            finished = PrepareText(*text, at, screen, until);
        }
    });
    return finished;
}

bool SceneRenderer::PrepareText(const Text& text, const UiPlacement& placement,
                                const DrawAhead::Screen& screen,
                                std::chrono::steady_clock::time_point until) {
    const int asked = PointsAsked(text, placement);
    if (asked <= 0) {
        return true;
    }
    // Its size now, then the bands it passes through while the screen grows or swells.
    std::vector<TextSizeBands::Size> sizes{{asked, false}};
    const auto scaled = [asked](float scale) {
        return std::clamp(static_cast<int>(std::lround(asked * scale)), 1,
                          TextTextures::kMaxPointSize);
    };
    // Tries each whole point size between the two scales: asked 20 with scales 0.5 to 1.2 runs
    // from 10 to 24, and sizes falling in the same band add one entry.
    for (int points = scaled(screen.smallestScale); points <= scaled(screen.largestScale);
         ++points) {
        const int band = TextTextures::BandPointSize(points);
        // The second test adds the first band even when its size equals the plain one, because
        // TextPicture works out the wrap width differently for a band.
        if (sizes.back().points != band || !sizes.back().band) {
            sizes.push_back({band, true});
        }
    }
    for (const TextSizeBands::Size size : sizes) {
        // The clock is read before each picture, so the time limit can be overrun by the one being
        // made.
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        if (const auto* texture = TextPicture(text, placement, size)) {
            AddText(text, placement, *texture, size.points, nullptr);
        }
    }
    return true;
}

void SceneRenderer::Add(const SpriteRegion* region, const Mesh& mesh, bool quads, Color color,
                        const UiRect* clip) {
    if (color.a <= 0 || mesh.empty()) {
        return;
    }
    const SDL_Color tint = Tint(color);
    // A small alpha above zero can still round to nothing: 0.001 * 255 gives 0.
    if (tint.a == 0) {
        return;
    }
    if (!quads) {
        AddTriangles(region, mesh.data(), mesh.size(), tint, clip);
        return;
    }
    for (std::size_t i = 0; i + 5 < mesh.size(); i += 6) {
        if (AddUpright(region, &mesh[i], tint, clip)) {
            continue;
        }
        // Only a picture on a software target gets the turned description; the triangles are
        // passed along with it in either case.
        if (direct_ && region) {
            const TurnedPicture turned = TurnedOf(*region, &mesh[i], clip);
            AddTriangles(region, &mesh[i], 6, tint, clip, &turned);
        } else {
            AddTriangles(region, &mesh[i], 6, tint, clip);
        }
    }
}

// Reads the turn and mirroring from the directions of two screen edges. False sends the quad to
// AddTriangles; true means it is dealt with, which includes quads that are out of sight or round
// to no pixels.
bool SceneRenderer::AddUpright(const SpriteRegion* region, const MeshVertex* quad, SDL_Color tint,
                               const UiRect* clip) {
    // AddQuad's order: bottom-left, bottom-right, top-right, bottom-left, top-right, top-left.
    const MeshVertex& bl = quad[0];
    const MeshVertex& tr = quad[2];
    const Vec2 across = quad[1].position - bl.position;  // the picture's x axis on screen
    const Vec2 up = quad[5].position - bl.position;      // its y axis
    int quarterTurns = 0;                                // clockwise on screen
    bool flip = false;
    if (std::fabs(across.y) < kUprightSlack && std::fabs(up.x) < kUprightSlack) {
        // Across (-10, 0) with up (0, -5) is a half turn without a flip; across (10, 0) with the
        // same up is no turn and a flip.
        quarterTurns = across.x >= 0 ? 0 : 2;
        flip = (up.y >= 0) != (quarterTurns == 0);
    } else if (std::fabs(across.x) < kUprightSlack && std::fabs(up.y) < kUprightSlack) {
        // y runs up here, so an x axis pointing up the screen is three quarter turns clockwise.
        quarterTurns = across.y >= 0 ? 3 : 1;
        flip = (up.x >= 0) != (quarterTurns == 1);
    } else {
        return false;
    }
    const UiRect box = BoundingBox({bl.position, quad[1].position, tr.position, quad[5].position});
    if (Disjoint(box, ScreenBox()) || (clip && Disjoint(box, *clip))) {
        return true;  // nothing of it can be seen
    }
    const bool unturned = quarterTurns == 0 && !flip;
    if (clip && !Inside(box, *clip) && !unturned) {
        return false;  // turned and partly clipped: triangles cut to the clip
    }
    // Unturned, only the part inside the clip is blitted.
    const UiRect shown = clip ? box.Intersect(*clip) : box;
    const Vec2 shownSize = shown.size();
    // A turned blit needs the picture's size before the turn, so it is taken from the edges: a 40
    // x 20 picture on its side covers 20 x 40 but stays 40 x 20 here, about the same centre.
    const float width = unturned ? shownSize.x : std::hypot(across.x, across.y);
    const float height = unturned ? shownSize.y : std::hypot(up.x, up.y);
    const Vec2 centre{(shown.min.x + shown.max.x) / 2,
                      static_cast<float>(Screen::height()) - (shown.min.y + shown.max.y) / 2};
    if (!region) {
        // A plain colour looks the same however it is turned, so the box on screen is filled
        // directly.
        const auto [x, w] = Span(centre.x - shownSize.x / 2, shownSize.x);
        const auto [y, h] = Span(centre.y - shownSize.y / 2, shownSize.y);
        if (w > 0 && h > 0) {
            frame_.AddFill({x, y, w, h}, tint);
        }
        return true;
    }
    if (!(bl.uv.x < tr.uv.x && bl.uv.y < tr.uv.y)) {
        return false;  // mirrored coordinates
    }
    // Texture coordinates run up from the bottom row; source rows run down from the top.
    const UiRect whole = BoundingBox({bl.uv, tr.uv});
    const Vec2 perPixel{(whole.max.x - whole.min.x) / box.size().x,
                        (whole.max.y - whole.min.y) / box.size().y};
    // Moves the texture coordinates in by as much as the clip cut off: 25 of 100 pixels gone at
    // the left turns 0 into 0.25. A turned quad reaches this uncut, so its coordinates stay whole.
    const UiRect uv{{whole.min.x + (shown.min.x - box.min.x) * perPixel.x,
                     whole.min.y + (shown.min.y - box.min.y) * perPixel.y},
                    {whole.max.x - (box.max.x - shown.max.x) * perPixel.x,
                     whole.max.y - (box.max.y - shown.max.y) * perPixel.y}};
    const SDL_Rect& rect = region->rect;
    // Coordinates from 0.75 to 1 in a region 64 high are its rows 0 to 16. Sizes are again
    // differences of rounded edges, so adjoining slices meet.
    const int sx = Round(uv.min.x * rect.w), sy = Round((1 - uv.max.y) * rect.h);
    const SDL_Rect source{rect.x + sx, rect.y + sy, Round(uv.max.x * rect.w) - sx,
                          Round((1 - uv.min.y) * rect.h) - sy};
    const auto [x, w] = Span(centre.x - width / 2, width, source.w);
    const auto [y, h] = Span(centre.y - height / 2, height, source.h);
    if (source.w <= 0 || source.h <= 0 || w <= 0 || h <= 0) {
        return true;
    }
    const RegionLook look = region->sprite ? sprites_.LookOf(*region, source) : RegionLook{};
    if (look.kind == RegionLook::Kind::Uniform) {  // a flat stretch of one colour: a fill
        frame_.AddFill({x, y, w, h}, Modulate(look.color, tint));
        return true;
    }
    const bool opaque = region->opaque || look.kind == RegionLook::Kind::Opaque;
    const SDL_Rect target{x, y, w, h};
    // CoreOnTarget maps without turning or flipping, so a turned or mirrored blit claims to hide
    // nothing.
    const SDL_Rect hides = unturned ? CoreOnTarget(look.opaqueCore, source, target) : SDL_Rect{};
    const SpriteRegion* scaled = (w != source.w || h != source.h) && region->sprite
                                     ? sprites_.Scaled(*region, source, w, h)
                                     : nullptr;
    // When there is no scaled picture, the blit takes the original pixels and stretches them to
    // the target.
    if (scaled) {
        frame_.AddCopy(scaled->texture, scaled->rect, target, tint, opaque, quarterTurns, flip,
                       hides);
    } else {
        frame_.AddCopy(region->texture, source, target, tint, opaque, quarterTurns, flip, hides);
    }
    return true;
}

// Three corners are enough to fix a turned rectangle, as the fourth follows from them. Each is
// given both as a target pixel and as a pixel of the texture.
TurnedPicture SceneRenderer::TurnedOf(const SpriteRegion& region, const MeshVertex* quad,
                                      const UiRect* clip) {
    const float height = static_cast<float>(Screen::height());
    const SDL_Rect& rect = region.rect;
    TurnedPicture picture{};
    // AddQuad's order: bottom-left, bottom-right, top-right, bottom-left, top-right, top-left.
    const MeshVertex* corners[] = {&quad[0], &quad[1], &quad[5]};
    for (int k = 0; k < 3; ++k) {
        const MeshVertex& v = *corners[k];
        picture.at[k] = {v.position.x, height - v.position.y};
        picture.texel[k] = {rect.x + v.uv.x * rect.w, rect.y + (1 - v.uv.y) * rect.h};
    }
    picture.source = rect;
    const UiRect shown = clip ? *clip : ScreenBox();
    // The clip's top edge becomes its y: on a screen 600 high, a clip from 100 to 250 gives y =
    // 350 and height 150.
    picture.clip = {shown.min.x, height - shown.max.y, shown.max.x - shown.min.x,
                    shown.max.y - shown.min.y};
    return picture;
}

void SceneRenderer::AddTriangles(const SpriteRegion* region, const MeshVertex* vertices,
                                 std::size_t count, SDL_Color tint, const UiRect* clip,
                                 const TurnedPicture* turned) {
    // SDL's own clip rectangle is not used: its software path misdraws small textures.
    const Mesh clipped = clip ? ClipMesh(Mesh(vertices, vertices + count), *clip) : Mesh{};
    // vertices now points into clipped, which must therefore stay alive until the loop below has
    // read it.
    if (clip) {
        vertices = clipped.data();
        count = clipped.size();
    }
    if (count == 0) {
        return;
    }
    const float height = static_cast<float>(Screen::height());
    vertices_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const MeshVertex& v = vertices[i];
        SDL_FPoint at{0, 0};
        if (region) {  // the sprite's rectangle within its texture
            const SDL_Rect& rect = region->rect;
            // SDL wants fractions of the whole texture: u = 0.5 in a region at x = 64, 32 wide, of
            // a 256 wide texture is 80 / 256 = 0.3125.
            at = {(rect.x + v.uv.x * rect.w) / region->textureWidth,
                  (rect.y + (1 - v.uv.y) * rect.h) / region->textureHeight};
        }
        vertices_.push_back({{v.position.x, height - v.position.y}, tint, at});
    }
    frame_.AddTriangles(region ? region->texture : nullptr, vertices_.data(),
                        static_cast<int>(vertices_.size()), turned);
}

}  // namespace engine

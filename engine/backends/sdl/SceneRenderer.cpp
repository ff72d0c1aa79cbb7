#include "engine/backends/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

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

UiRect BoundingBox(std::initializer_list<Vec2> points) {
    UiRect box{*points.begin(), *points.begin()};
    for (Vec2 p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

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
    const Vec2 min{rect.min.x + room.x * column / 2, rect.min.y + room.y * (2 - row) / 2};
    return {min, min + size};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, TextTextures& text)
    : renderer_(renderer), text_(text), sprites_(renderer) {
    // Untextured geometry (plain images) blends by the draw blend mode, which starts as none.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Draw() {
    const Camera* camera = Camera::main();
    const Color background = camera ? camera->backgroundColor : Color::Black();
    SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g),
                           Channel(background.b), 255);
    SDL_RenderClear(renderer_);
    if (camera && camera->orthographicSize > 0) {
        DrawWorld(*camera);
    }
    VisitUi([this](GameObject& object, const UiPlacement& placement, const UiRect* clip) {
        if (const auto* image = object.GetComponent<Image>(); image && image->enabled) {
            DrawImage(*image, placement, clip);
        }
        if (const auto* text = object.GetComponent<Text>(); text && text->enabled) {
            DrawText(*text, placement, clip);
        }
    });
    sprites_.DropUnused();
}

void SceneRenderer::DrawWorld(const Camera& camera) {
    std::vector<WorldItem> items;
    for (const Component* c : Engine::Get().LiveComponents()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c); sprite && sprite->sprite) {
            items.push_back({c->transform().position().z, sprite->sortingOrder, c});
        } else if (const auto* text = dynamic_cast<const TextMesh*>(c);
                   text && !text->text.empty()) {
            items.push_back({c->transform().position().z, text->sortingOrder, c});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.z != b.z ? a.z > b.z : a.sortingOrder < b.sortingOrder;
    });
    for (const WorldItem& item : items) {
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(item.component)) {
            DrawSprite(*sprite, camera);
        } else {
            DrawTextMesh(static_cast<const TextMesh&>(*item.component), camera);
        }
    }
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const Camera& camera) {
    const Sprite& sprite = *renderer.sprite;
    const Vec2 size = renderer.DrawSize();
    const UiRect local{size * -0.5f, size * 0.5f};
    Mesh mesh;
    if (renderer.sliced) {
        AddSliced(mesh, local, sprite, 1 / sprite.pixelsPerUnit);
    } else {
        AddQuad(mesh, local);
    }
    const Transform& transform = renderer.transform();
    WorldToScreen(mesh, transform, camera);
    const auto clip = MaskClipOf(renderer.gameObject(), camera);
    Submit(sprites_.Get(renderer.sprite), mesh, renderer.color, clip ? &*clip : nullptr);
}

void SceneRenderer::DrawTextMesh(const TextMesh& text, const Camera& camera) {
    const Transform& transform = text.transform();
    const float pixelsPerUnit = Screen::height() / (2 * camera.orthographicSize);
    const float linePixels =
        text.characterSize * std::fabs(transform.lossyScale().y) * pixelsPerUnit;
    const int points =
        std::min(static_cast<int>(std::lround(text_.PointSizeForLineHeight(linePixels))),
                 TextTextures::kMaxPointSize);
    if (points <= 0) {
        return;
    }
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
    Submit(texture->texture, mesh, text.color, clip ? &*clip : nullptr);
}

std::optional<UiRect> SceneRenderer::MaskClipOf(const GameObject& object,
                                                const Camera& camera) const {
    std::optional<UiRect> clip;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const auto* mask = t->gameObject().GetComponent<SpriteMask>();
        if (!mask || !mask->isActiveAndEnabled() || !mask->sprite) {
            continue;
        }
        const Vec2 half = mask->sprite->WorldSize() * 0.5f;
        auto toScreen = [&](Vec2 local) {
            return camera.WorldToScreenPoint(t->TransformPoint(Vec3(local))).xy();
        };
        const UiRect screen =
            BoundingBox({toScreen({-half.x, -half.y}), toScreen({half.x, -half.y}),
                         toScreen({half.x, half.y}), toScreen({-half.x, half.y})});
        clip = clip ? clip->Intersect(screen) : screen;
    }
    return clip;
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
            AddFilled(mesh, placement.rect, image.fillMethod, image.ClampedFillAmount());
            break;
    }
    CanvasToScreen(mesh, placement);
    Submit(image.sprite ? sprites_.Get(image.sprite) : nullptr, mesh, color, clip);
}

void SceneRenderer::DrawText(const Text& text, const UiPlacement& placement, const UiRect* clip) {
    if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) {
        return;
    }
    const float pixelsPerUnit = placement.VerticalScale();
    const int points = std::min(static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)),
                                TextTextures::kMaxPointSize);
    const int wrap = static_cast<int>(placement.rect.size().x * pixelsPerUnit);
    if (points <= 0 || wrap <= 0) {
        return;
    }
    const auto* texture =
        text_.Get(text.text, points, text.bold, wrap, LineAlignmentOf(text.alignment));
    if (!texture) {
        return;
    }
    const float unitsPerPixel = static_cast<float>(text.fontSize) / points;
    Mesh mesh;
    AddQuad(mesh, AlignedBox(placement.rect, Vec2(texture->width, texture->height) * unitsPerPixel,
                             text.alignment));
    CanvasToScreen(mesh, placement);
    Submit(texture->texture, mesh, text.color, clip);
}

void SceneRenderer::Submit(SDL_Texture* texture, const Mesh& mesh, Color color,
                           const UiRect* clip) {
    // SDL's own clip rectangle is not used: its software path misdraws small textures.
    const Mesh clipped = clip ? ClipMesh(mesh, *clip) : Mesh{};
    const Mesh& drawn = clip ? clipped : mesh;
    if (drawn.empty() || color.a <= 0) {
        return;
    }
    const SDL_Color tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    const float height = static_cast<float>(Screen::height());
    vertices_.clear();
    for (const MeshVertex& v : drawn) {
        vertices_.push_back({{v.position.x, height - v.position.y}, tint, {v.uv.x, 1 - v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

}  // namespace engine

/*
 * Turns text into placed glyph shapes for the painters. BuildGlyphs describes each character as
 * strokes, Find looks them up, and Lines and LineUnits give the line breaks and widths that
 * Measure and Layout both rely on. Layout first fixes the place of each visible glyph, then has
 * GlyphShape sample the distance fields in batches, on helper threads where the platform has them.
 * Font units become pixels through one factor, the cap height divided by six.
 */
#include "scenes/art/BlockFont.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Threads.h"

// Glyphs are designed in font units: cap height 6, baseline at y = 0, y up, x from 0 to the
// glyph's width (stroke centre lines; the strokes' round ends reach half a stroke further).

namespace {

using Stroke = std::vector<Vec2>;

// The width runs between stroke centre lines and leaves out the stroke's own thickness, so 0 is
// valid for a single upright such as 'I'. A stroke with one point is a dot.
struct Glyph {
    float width = 0;
    std::vector<Stroke> strokes;
};

constexpr float kCapUnits = 6;
constexpr float kGapUnits = 0.55f;      // between the strokes of neighbouring glyphs
constexpr float kSpaceUnits = 2.2f;     // width of a space
constexpr float kLineGapRatio = 0.35f;  // extra space between lines, in cap heights

// Points along a circle in font units (angles counter-clockwise, degrees), ends included.
Stroke Curve(Vec2 c, float r, float from, float to) {
    // One step per 15 degrees, at least two: a half circle gets 12 steps and 13 points. The sign
    // of `to - from` sets the direction, so 180 to 0 runs clockwise.
    int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / 15.0f)));
    Stroke points;
    for (int k = 0; k <= steps; ++k) {
        float a = (from + (to - from) * k / steps) * engine::kDegToRad;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return points;
}

// Joins pieces (points and curves) into one stroke.
Stroke Path(std::initializer_list<Stroke> pieces) {
    // Pieces are only strung together, so a gap between two of them becomes a straight line. In
    // 'A' the point (0, 0) followed by an arc starting at (0, 4) draws the left leg. Where ends
    // coincide the point is repeated, which gives a harmless segment of no length.
    Stroke joined;
    for (const Stroke& piece : pieces) {
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    return joined;
}

// Needs at least one point, as it repeats the first one at the end.
Stroke Closed(Stroke s) {
    s.push_back(s.front());
    return s;
}

std::map<char, Glyph> BuildGlyphs() {
    std::map<char, Glyph> g;
    // Two half circles around y = 4 and y = 2. The straight sides between them come from joining
    // the pieces and closing the stroke.
    Stroke ring = Closed(Path({Curve({2, 4}, 2, 0, 180), Curve({2, 2}, 2, 180, 360)}));
    Stroke letterS =
        Path({Curve({1.5f, 4.5f}, 1.5f, 25, 270), Curve({1.5f, 1.5f}, 1.5f, 90, -155)});

    g['A'] = {4, {Path({{{0, 0}}, Curve({2, 4}, 2, 180, 0), {{4, 0}}}), {{0, 2.3f}, {4, 2.3f}}}};
    g['B'] = {3.8f,
              {Path({{{0, 3}, {0, 6}, {2.1f, 6}},
                     Curve({2.1f, 4.5f}, 1.5f, 90, -90),
                     {{0, 3}, {2.3f, 3}},
                     Curve({2.3f, 1.5f}, 1.5f, 90, -90),
                     {{0, 0}, {0, 3}}})}};
    g['C'] = {4, {Path({Curve({2, 4}, 2, 35, 180), Curve({2, 2}, 2, 180, 325)})}};
    g['D'] = {3.8f,
              {Closed(Path({{{0, 0}, {0, 6}},
                            Curve({1.9f, 4.1f}, 1.9f, 90, 0),
                            Curve({1.9f, 1.9f}, 1.9f, 0, -90)}))}};
    g['E'] = {3.6f, {{{3.6f, 6}, {0, 6}, {0, 0}, {3.6f, 0}}, {{0, 3}, {3, 3}}}};
    g['F'] = {3.6f, {{{3.6f, 6}, {0, 6}, {0, 0}}, {{0, 3}, {3, 3}}}};
    g['G'] = {4,
              {Path({Curve({2, 4}, 2, 35, 180), Curve({2, 2}, 2, 180, 360), {{4, 3}, {2.4f, 3}}})}};
    g['H'] = {4, {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}};
    g['I'] = {0, {{{0, 0}, {0, 6}}}};
    g['J'] = {3.4f, {Path({{{3.4f, 6}}, Curve({1.7f, 1.7f}, 1.7f, 0, -180)})}};
    g['K'] = {3.8f, {{{0, 0}, {0, 6}}, {{3.6f, 6}, {0.2f, 2.6f}}, {{1.4f, 3.8f}, {3.8f, 0}}}};
    g['L'] = {3.6f, {{{0, 6}, {0, 0}, {3.6f, 0}}}};
    g['M'] = {4.8f, {{{0, 0}, {0, 6}, {2.4f, 2.6f}, {4.8f, 6}, {4.8f, 0}}}};
    g['N'] = {4, {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}}};
    g['O'] = {4, {ring}};
    g['P'] = {
        3.7f,
        {Path({{{0, 0}, {0, 6}, {2.1f, 6}}, Curve({2.1f, 4.4f}, 1.6f, 90, -90), {{0, 2.8f}}})}};
    g['Q'] = {4, {ring, {{2.6f, 1.0f}, {4.2f, -0.6f}}}};
    g['R'] = {3.8f,
              {Path({{{0, 0}, {0, 6}, {2.1f, 6}}, Curve({2.1f, 4.4f}, 1.6f, 90, -90), {{0, 2.8f}}}),
               {{2.0f, 2.8f}, {3.8f, 0}}}};
    g['S'] = {3, {letterS}};
    g['T'] = {4, {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}};
    g['U'] = {4, {Path({{{0, 6}}, Curve({2, 2}, 2, 180, 360), {{4, 6}}})}};
    g['V'] = {4, {{{0, 6}, {2, 0}, {4, 6}}}};
    g['W'] = {5, {{{0, 6}, {1.2f, 0}, {2.5f, 4}, {3.8f, 0}, {5, 6}}}};
    g['X'] = {4, {{{0, 0}, {4, 6}}, {{0, 6}, {4, 0}}}};
    g['Y'] = {4, {{{0, 6}, {2, 3.2f}, {4, 6}}, {{2, 3.2f}, {2, 0}}}};
    g['Z'] = {4, {{{0, 6}, {4, 6}, {0, 0}, {4, 0}}}};

    g['0'] = {
        3.2f,
        {Closed(Path({Curve({1.6f, 4.4f}, 1.6f, 0, 180), Curve({1.6f, 1.6f}, 1.6f, 180, 360)}))}};
    g['1'] = {1.6f, {{{0, 4.7f}, {1.6f, 6}, {1.6f, 0}}}};
    g['2'] = {3.2f, {Path({Curve({1.6f, 4.4f}, 1.6f, 160, -35), {{0, 0}, {3.2f, 0}}})}};
    g['3'] = {3,
              {Path({Curve({1.5f, 4.5f}, 1.5f, 155, -90), Curve({1.5f, 1.5f}, 1.5f, 90, -155)})}};
    g['4'] = {3.4f, {{{2.4f, 0}, {2.4f, 6}, {0, 1.8f}, {3.4f, 1.8f}}}};
    g['5'] = {3.1f,
              {Path({{{3, 6}, {0.1f, 6}, {0, 3.2f}, {1.5f, 3.2f}},
                     Curve({1.5f, 1.6f}, 1.6f, 90, -155)})}};
    g['6'] = {3.2f,
              {Closed(Curve({1.6f, 1.6f}, 1.6f, 0, 360)),
               Path({{{0, 1.6f}}, Curve({1.6f, 4.4f}, 1.6f, 180, 55)})}};
    g['7'] = {3.2f, {{{0, 6}, {3.2f, 6}, {1.2f, 0}}}};
    g['8'] = {
        3.2f,
        {Closed(Curve({1.6f, 4.6f}, 1.4f, 0, 360)), Closed(Curve({1.6f, 1.6f}, 1.6f, 0, 360))}};
    g['9'] = {3.2f,
              {Closed(Curve({1.6f, 4.4f}, 1.6f, 0, 360)),
               Path({{{3.2f, 4.4f}}, Curve({1.6f, 1.6f}, 1.6f, 0, -125)})}};

    g['!'] = {0, {{{0, 6}, {0, 2.4f}}, {{0, 0}}}};
    g['.'] = {0, {{{0, 0}}}};
    g['\''] = {0, {{{0, 6}, {0, 4.4f}}}};
    g[':'] = {0, {{{0, 0.6f}}, {{0, 4}}}};
    g['?'] = {3.2f, {Path({Curve({1.6f, 4.4f}, 1.6f, 160, -60), {{1.6f, 2.0f}}}), {{1.6f, 0}}}};
    // The bar runs 0.8 units past both the baseline and the cap line. Like the tail of 'Q' and the
    // underscore, it reaches outside the line height that Measure counts.
    g['$'] = {3, {letterS, {{1.5f, -0.8f}, {1.5f, 6.8f}}}};
    g['+'] = {3.6f, {{{0, 3}, {3.6f, 3}}, {{1.8f, 1.2f}, {1.8f, 4.8f}}}};
    g['-'] = {2.6f, {{{0, 3}, {2.6f, 3}}}};
    g['/'] = {3, {{{0, 0}, {3, 6}}}};
    g['_'] = {3.6f, {{{0, -0.6f}, {3.6f, -0.6f}}}};
    g['x'] = {3, {{{0, 0.4f}, {3, 3.6f}}, {{0, 3.6f}, {3, 0.4f}}}};
    return g;
}

const Glyph* Find(char c) {
    // Never destroyed: sprites may still be drawn on worker threads while the process exits.
    static const std::map<char, Glyph>& glyphs = *new std::map<char, Glyph>(BuildGlyphs());
    // The exact character is tried first, so 'x' finds its own small glyph while 'b' falls through
    // to 'B'. Characters without a glyph, the space among them, give null, and callers advance by
    // a space for them.
    auto it = glyphs.find(c);
    if (it == glyphs.end()) {
        // The cast matters because toupper is undefined for negative values, which a plain char
        // may hold.
        it = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return it == glyphs.end() ? nullptr : &it->second;
}

// There is at least one line, even for empty text, so callers may subtract one from the count. A
// trailing newline adds an empty line. The views point into `text`, which has to outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// Width of one line in font units, strokes included.
float LineUnits(std::string_view line, float weight) {
    float units = 0;
    bool first = true;
    for (char c : line) {
        const Glyph* glyph = Find(c);
        // The gap goes before every character but the first, spaces included. With weight 1.2,
        // "AI" is 5.2 + 0.55 + 1.2 = 6.95 units. Layout advances by the same amounts; change both
        // together or lines drift off centre.
        units += (first ? 0 : kGapUnits) + (glyph ? glyph->width + weight : kSpaceUnits);
        first = false;
    }
    return units;
}

// Cap height plus one stroke width, as strokes reach half their width above the cap line and below
// the baseline. A cap height of 60 with weight 1.2 gives 72.
float LineHeight(float capHeight, float weight) {
    return capHeight * (1 + weight / kCapUnits);
}

using Segment = std::pair<Vec2, Vec2>;

float SquaredDistance(Vec2 p, const Segment& s) {
    Vec2 ab = s.second - s.first;
    Vec2 ap = p - s.first;
    float lengthSq = ab.x * ab.x + ab.y * ab.y;
    // Clamping to the segment's ends is what makes stroke ends round. A segment of no length takes
    // t = 0, the distance to its single point, which draws dots.
    float t = lengthSq > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSq, 0.0f, 1.0f) : 0.0f;
    Vec2 d = ap - ab * t;
    return d.x * d.x + d.y * d.y;
}

// The glyph's strokes as one distance field in pixels. Each segment writes its distances only
// into the pixels within reach of it, so the grid costs little more than the strokes' area.
SdfShape GlyphShape(const Glyph& glyph, Vec2 origin, float unit, float weight, float reach) {
    std::vector<Segment> segments;
    // Flips the axis: font y grows upwards, canvas y downwards. `origin` is the glyph's x = 0 on
    // the baseline.
    auto toPixels = [&](Vec2 p) { return Vec2{origin.x + p.x * unit, origin.y - p.y * unit}; };
    for (const Stroke& stroke : glyph.strokes) {
        // Treating the size as at least 2 lets a one-point stroke through once, and the capped
        // index then makes both ends the same point. Strokes must not be empty.
        for (std::size_t i = 0; i + 1 < std::max<std::size_t>(stroke.size(), 2); ++i) {
            segments.push_back(
                {toPixels(stroke[i]), toPixels(stroke[std::min(i + 1, stroke.size() - 1)])});
        }
    }
    float half = weight * unit / 2;
    // Distances are first taken from the centre line, so the area has to extend half a stroke
    // further than `reach`.
    float far = reach + half;
    // Starts inside out, so that the first segment replaces all four sides.
    PixelBox bounds{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& [a, b] : segments) {
        bounds = {std::min({bounds.left, a.x, b.x}), std::min({bounds.top, a.y, b.y}),
                  std::max({bounds.right, a.x, b.x}), std::max({bounds.bottom, a.y, b.y})};
    }
    PixelBox area = bounds.Inset(-far);
    int x0 = static_cast<int>(std::floor(area.left)), y0 = static_cast<int>(std::floor(area.top));
    int w = static_cast<int>(std::ceil(area.right)) - x0 + 1;
    int h = static_cast<int>(std::ceil(area.bottom)) - y0 + 1;
    // Pixels no segment writes to keep far * far, which the final pass turns into exactly `reach`.
    auto grid = std::make_shared<std::vector<float>>(static_cast<std::size_t>(w) * h, far * far);
    for (const Segment& s : segments) {
        int sx0 = std::max(0, static_cast<int>(std::min(s.first.x, s.second.x) - far) - x0);
        int sy0 = std::max(0, static_cast<int>(std::min(s.first.y, s.second.y) - far) - y0);
        int sx1 = std::min(w - 1, static_cast<int>(std::max(s.first.x, s.second.x) + far) - x0 + 1);
        int sy1 = std::min(h - 1, static_cast<int>(std::max(s.first.y, s.second.y) + far) - y0 + 1);
        for (int y = sy0; y <= sy1; ++y) {
            float* row = &(*grid)[static_cast<std::size_t>(y) * w];
            for (int x = sx0; x <= sx1; ++x) {
                // Samples lie at pixel centres. Keeping the smallest distance merges crossing
                // strokes into one outline; squared values put off the root until the end.
                row[x] = std::min(row[x], SquaredDistance({x0 + x + 0.5f, y0 + y + 0.5f}, s));
            }
        }
    }
    for (float& d : *grid) {
        // Moves zero from the centre line to the stroke's edge: negative inside, positive outside.
        d = std::sqrt(d) - half;
    }
    // The grid is held by shared pointer, so copies of the shape share one set of samples.
    return {[grid, x0, y0, w, h, reach](Vec2 p) {
                // Bilinear between the pixel centres; beyond the grid, out of reach.
                float gx = p.x - 0.5f - x0, gy = p.y - 0.5f - y0;
                if (gx < 0 || gy < 0 || gx > w - 1 || gy > h - 1) {
                    return reach;
                }
                // Keeps the right and lower neighbours inside the grid. At gx = w - 1 the index
                // becomes w - 2 with fx = 1, which reads the last column.
                int ix = std::min(static_cast<int>(gx), w - 2);
                int iy = std::min(static_cast<int>(gy), h - 2);
                float fx = gx - ix, fy = gy - iy;
                const float* row = &(*grid)[static_cast<std::size_t>(iy) * w + ix];
                float top = row[0] + (row[1] - row[0]) * fx;
                float bottom = row[w] + (row[w + 1] - row[w]) * fx;
                return top + (bottom - top) * fy;
            },
            bounds.Inset(-half)};
}

}  // namespace

Vec2 BlockFont::Measure(std::string_view text, float capHeight, float weight) {
    float unit = capHeight / kCapUnits;
    float width = 0;
    std::vector<std::string_view> lines = Lines(text);
    for (std::string_view line : lines) {
        width = std::max(width, LineUnits(line, weight) * unit);
    }
    float lineHeight = LineHeight(capHeight, weight);
    // Gaps lie only between lines. Two lines with a cap height of 60 and weight 1.2 take 2 * 72 +
    // 21 = 165 pixels.
    return {width, lineHeight * lines.size() + capHeight * kLineGapRatio * (lines.size() - 1)};
}

std::vector<PlacedGlyph> BlockFont::Layout(std::string_view text, Vec2 topLeft, float capHeight,
                                           float weight, float reach) {
    float unit = capHeight / kCapUnits;
    float half = weight * unit / 2;
    float boxWidth = Measure(text, capHeight, weight).x;
    float lineStep = LineHeight(capHeight, weight) + capHeight * kLineGapRatio;
    struct Place {
        const Glyph* glyph;
        Vec2 origin;
        PixelBox capBox;
    };
    std::vector<Place> places;
    float lineTop = topLeft.y;
    for (std::string_view line : Lines(text)) {
        float x = topLeft.x + (boxWidth - LineUnits(line, weight) * unit) / 2;
        // The half stroke leaves room for what sticks out above the cap line. With a cap height of
        // 60 and weight 1.2, a line starting at 0 has its baseline at 66 and ends at 72.
        float baseline = lineTop + half + capHeight;
        // The band spans the whole text box rather than the glyph, so glyphs of one line share the
        // same band.
        PixelBox capBox{topLeft.x, baseline - capHeight, topLeft.x + boxWidth, baseline};
        bool first = true;
        for (char c : line) {
            x += first ? 0 : kGapUnits * unit;
            first = false;
            const Glyph* glyph = Find(c);
            if (!glyph) {
                x += kSpaceUnits * unit;
                continue;
            }
            // `x` is the stroke's outer left edge, while a glyph's x = 0 is a centre line, hence
            // the half stroke. Spaces add no place, so they take no letter index either.
            places.push_back({glyph, {x + half, baseline}, capBox});
            x += (glyph->width + weight) * unit;
        }
        lineTop += lineStep;
    }
    // The glyphs' distance fields, most of a title's drawing, are made a few at a time on
    // threads of their own: each is a function of its glyph and place only.
    constexpr std::size_t kGlyphsPerThread = 3;
    // Sized before any thread starts: each batch writes only its own slots and nothing
    // reallocates, so no lock is needed.
    std::vector<std::optional<SdfShape>> shapes(places.size());
    auto make = [&](std::size_t from) {
        for (std::size_t k = from; k < std::min(from + kGlyphsPerThread, places.size()); ++k) {
            shapes[k] = GlyphShape(*places[k].glyph, places[k].origin, unit, weight, reach);
        }
    };
    {
        // The helpers live only in this block, so their work is over before the shapes are moved
        // out below. The lambda refers to locals, which therefore outlive its use.
        std::vector<engine::JoiningThread> helpers;
        // The first batch is left to the calling thread. Seven glyphs give helpers starting at 3
        // and 6, while 0 to 2 are made here.
        for (std::size_t from = kGlyphsPerThread; from < places.size(); from += kGlyphsPerThread) {
            if constexpr (engine::kHasThreads) {
                helpers.emplace_back(make, from);
            } else {
                make(from);
            }
        }
        make(0);
    }
    std::vector<PlacedGlyph> placed;
    for (std::size_t k = 0; k < places.size(); ++k) {
        // The batches cover every index, so each slot holds a shape by now. Results keep the
        // text's order whichever thread finished first.
        placed.push_back({std::move(*shapes[k]), static_cast<int>(k), places[k].capBox});
    }
    return placed;
}

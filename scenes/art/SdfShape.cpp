/*
 * Builds each shape as a function from point to distance, paired with a box that encloses the
 * shape. The factories make simple shapes, and the combining methods wrap copies of their
 * operands' functions in a new one, so a result owns its parts and the operands stay unchanged.
 * Sampling a combined shape runs through its nested functions, so its cost grows with the number
 * of parts. SpriteCanvas::Fill scans only the box: one too large costs time, one too small cuts
 * the shape off.
 */
#include "scenes/art/SdfShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

Vec2 Direction(float degrees) {
    float rad = degrees * engine::kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

// Projects p onto the line and clamps to the ends: from (0,0) to (10,0), the point (13,4) gives t
// = 1.3, cut to 1, and distance 5. A segment of zero length counts as the point a.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    Vec2 ap = p - a;
    float lengthSq = Dot(ab, ab);
    float t = lengthSq > 0 ? std::clamp(Dot(ap, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

// Needs at least one point, since the first one seeds the box.
PixelBox BoundsOf(const std::vector<Vec2>& points, float margin) {
    PixelBox box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec2 p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box.Inset(-margin);
}

PixelBox Merge(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Boxes that do not meet give left > right or top > bottom, which leaves Fill's loops nothing to
// visit unless the softness bridges the gap.
PixelBox Overlap(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

Vec2 RotateAround(Vec2 p, Vec2 pivot, float degrees) {
    Vec2 d = Direction(degrees);
    Vec2 q = p - pivot;
    return {pivot.x + q.x * d.x - q.y * d.y, pivot.y + q.x * d.y + q.y * d.x};
}

}  // namespace

SdfShape::SdfShape(Distance distance, PixelBox bounds)
    : distance_(std::move(distance)), bounds_(bounds) {}

SdfShape SdfShape::Circle(Vec2 center, float radius) {
    return {[=](Vec2 p) { return (p - center).Length() - radius; },
            {center.x - radius, center.y - radius, center.x + radius, center.y + radius}};
}

// An estimate, exact along the shorter axis only: with radii 20 and 10, a point 10 pixels beyond
// the long end reads (1.5 - 1) * 10 = 5, so soft edges are wider there. Scaling by the smaller
// radius keeps the change within one pixel per pixel, which Fill's block test relies on. Both
// radii must be above zero.
SdfShape SdfShape::Ellipse(Vec2 center, float radiusX, float radiusY) {
    float scale = std::min(radiusX, radiusY);
    return {[=](Vec2 p) {
                Vec2 q{(p.x - center.x) / radiusX, (p.y - center.y) / radiusY};
                return (q.Length() - 1) * scale;
            },
            {center.x - radiusX, center.y - radiusY, center.x + radiusX, center.y + radiusY}};
}

SdfShape SdfShape::RoundedRect(PixelBox box, float radius) {
    Vec2 center = box.Center();
    // A radius beyond half the shorter side is cut to it, which turns the box into a pill.
    float r = std::min({radius, box.Width() / 2, box.Height() / 2});
    Vec2 inner{box.Width() / 2 - r, box.Height() / 2 - r};
    return {[=](Vec2 p) {
                // Both are measured from the core box left after taking r off each side. Outside
                // it the corner distance counts; inside, the nearer side does. A 100 x 40 box with
                // radius 10 gives -10 - 10 = -20 at its centre.
                float qx = std::abs(p.x - center.x) - inner.x;
                float qy = std::abs(p.y - center.y) - inner.y;
                float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
                return outside + std::min(std::max(qx, qy), 0.0f) - r;
            },
            box};
}

SdfShape SdfShape::Polygon(std::vector<Vec2> points) {
    // Taken before the points are moved into the function below.
    PixelBox bounds = BoundsOf(points, 0);
    return {[points = std::move(points)](Vec2 p) {
                float best = Dot(p - points[0], p - points[0]);
                float sign = 1;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    Vec2 edge = points[j] - points[i];
                    Vec2 w = p - points[i];
                    // The squared edge length is a divisor, so neighbouring points must differ.
                    float t = std::clamp(Dot(w, edge) / Dot(edge, edge), 0.0f, 1.0f);
                    Vec2 b = w - edge * t;
                    best = std::min(best, Dot(b, b));
                    bool above = p.y >= points[i].y;
                    bool below = p.y < points[j].y;
                    bool left = edge.x * w.y > edge.y * w.x;
                    // Flips the sign for each edge that a ray from p to the right crosses, so an
                    // odd count means inside. The >= and < pair makes a corner level with p count
                    // once where the outline passes through it.
                    if ((above && below && left) || (!above && !below && !left)) {
                        sign = -sign;
                    }
                }
                return sign * std::sqrt(best);
            },
            bounds};
}

// Corners alternate between the two radii, 180 / points degrees apart: 36 for five tips. At least
// one tip is needed, or Polygon gets no first point.
SdfShape SdfShape::Star(Vec2 center, int points, float outer, float inner, float rotation) {
    std::vector<Vec2> corners;
    for (int k = 0; k < points * 2; ++k) {
        float radius = k % 2 == 0 ? outer : inner;
        corners.push_back(center + Direction(rotation + 180.0f * k / points) * radius);
    }
    return Polygon(std::move(corners));
}

SdfShape SdfShape::Segment(Vec2 a, Vec2 b, float width) {
    float half = width / 2;
    return {[=](Vec2 p) { return SegmentDistance(p, a, b) - half; }, BoundsOf({a, b}, half)};
}

SdfShape SdfShape::Polyline(const std::vector<Vec2>& points, float width) {
    float half = width / 2;
    // [=] copies the points although they arrive by reference, so the caller's vector need not
    // outlive the shape. Taking the nearest segment also rounds the joints.
    return {[=](Vec2 p) {
                float best = (p - points[0]).Length();
                for (std::size_t i = 1; i < points.size(); ++i) {
                    best = std::min(best, SegmentDistance(p, points[i - 1], points[i]));
                }
                return best - half;
            },
            BoundsOf(points, half)};
}

SdfShape SdfShape::Arc(Vec2 center, float radius, float from, float to, float width) {
    float half = width / 2;
    float span = to - from;
    Vec2 start = center + Direction(from) * radius;
    Vec2 end = center + Direction(to) * radius;
    return {[=](Vec2 p) {
                Vec2 q = p - center;
                float angle = std::atan2(q.y, q.x) / engine::kDegToRad;
                // fmod keeps the sign of its argument, so 720 is added first; this holds for
                // `from` up to 540. For an arc from 200 to 340, straight up is -90, giving 430 and
                // then 70, within the span of 140.
                float along = std::fmod(angle - from + 720.0f, 360.0f);
                float d = along <= span ? std::abs(q.Length() - radius)
                                        : std::min((p - start).Length(), (p - end).Length());
                return d - half;
            },
            {center.x - radius - half, center.y - radius - half, center.x + radius + half,
             center.y + radius + half}};
}

SdfShape SdfShape::Union(const SdfShape& other) const {
    return {[a = distance_, b = other.distance_](Vec2 p) { return std::min(a(p), b(p)); },
            Merge(bounds_, other.bounds_)};
}

SdfShape SdfShape::Intersect(const SdfShape& other) const {
    return {[a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), b(p)); },
            Overlap(bounds_, other.bounds_)};
}

SdfShape SdfShape::Subtract(const SdfShape& other) const {
    return {[a = distance_, b = other.distance_](Vec2 p) { return std::max(a(p), -b(p)); },
            bounds_};
}

SdfShape SdfShape::Grown(float amount) const {
    // Shrinking keeps the old box, which still encloses the shape.
    return {[a = distance_, amount](Vec2 p) { return a(p) - amount; },
            bounds_.Inset(-std::max(amount, 0.0f))};
}

SdfShape SdfShape::Outline(float width) const {
    float half = width / 2;
    return {[a = distance_, half](Vec2 p) { return std::abs(a(p)) - half; }, bounds_.Inset(-half)};
}

SdfShape SdfShape::Moved(Vec2 offset) const {
    return {[a = distance_, offset](Vec2 p) { return a(p - offset); },
            {bounds_.left + offset.x, bounds_.top + offset.y, bounds_.right + offset.x,
             bounds_.bottom + offset.y}};
}

// Samples by turning the point back, while the box encloses its own turned corners. Repeated turns
// widen it: a 10-pixel square box becomes about 14 wide after 45 degrees and 20 after another 45.
SdfShape SdfShape::Rotated(Vec2 pivot, float degrees) const {
    std::vector<Vec2> corners;
    for (Vec2 c : {Vec2{bounds_.left, bounds_.top}, Vec2{bounds_.right, bounds_.top},
                   Vec2{bounds_.left, bounds_.bottom}, Vec2{bounds_.right, bounds_.bottom}}) {
        corners.push_back(RotateAround(c, pivot, degrees));
    }
    return {[a = distance_, pivot, degrees](Vec2 p) { return a(RotateAround(p, pivot, -degrees)); },
            BoundsOf(corners, 0)};
}

// Returns steps + 1 points, so `steps` must be at least 1: from 0 to 90 in 3 steps gives 0, 30, 60
// and 90.
std::vector<Vec2> ArcPoints(Vec2 center, float radius, float from, float to, int steps) {
    std::vector<Vec2> points;
    for (int k = 0; k <= steps; ++k) {
        points.push_back(center + Direction(from + (to - from) * k / steps) * radius);
    }
    return points;
}

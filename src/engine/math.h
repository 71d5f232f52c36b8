/*
 * Plain float value types with inline arithmetic, passed and returned by value. Operators build
 * new values, while the compound assignments change the left side in place. Equality is exact per
 * component with no tolerance, so computed results that differ by rounding compare unequal.
 * Interpolation and scaling do not clamp their inputs or results.
 */
#pragma once
// Small value types shared by every engine module: vectors, colours, rectangles.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    // Avoids the square root, so comparing lengths is cheaper against a squared limit: (3, 4)
    // gives 25, to be tested against 5 * 5.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec2 Normalized() const {
        float m = Magnitude();
        // A vector no longer than 1e-6 becomes zero rather than being divided by a tiny or zero
        // length. (3, 4) has length 5 and yields (0.6, 0.8). Callers must therefore expect a zero
        // result as well as a unit one.
        return m > 1e-6f ? Vec2{x / m, y / m} : Vec2{};
    }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands at z = 0. The
    // way back, xy(), has to be called and drops z.
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    // t = 0 gives a and t = 1 gives b up to rounding; values outside that range extrapolate, so
    // from x = 0 to x = 10 a t of 1.5 gives 15.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
};

/// A colour with components in [0, 1].
struct Color {
    // The default is opaque white. With no constructors declared the struct stays an aggregate, so
    // the braced lists below depend on the order r, g, b, a.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromRgb8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Dividing by a float avoids integer division, which would turn every value below 255 into
        // 0; 51 becomes 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Alpha is blended like the other channels, without premultiplying, so fading towards Clear()
    // also pulls the colour towards black.
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

/// The colour darkened (k < 1) or lightened (k > 1), alpha kept.
constexpr Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

/// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    // All four edges count as inside, so two rectangles that share an edge both contain the points
    // on it. A zero-sized one contains just its corner, and a negative width or height contains
    // nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

// Multiply degrees by this before calling std::sin or std::cos, which take radians: 90 becomes
// about 1.5708.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

}  // namespace engine

#pragma once
// The engine's shared random generator (seedable; main thread only).
//
// Range(int, int) draws from [min, max) and answers min when max <= min.
// Range(float, float) draws from [min, max] inclusive.

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                 // [0, 1]
    static std::mt19937& Generator();     // for std algorithms that take a URBG
};

// A generator of its own, with the same range rules, for code that must not
// disturb the shared sequence.
class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();
    std::mt19937& Generator() { return gen_; }

private:
    std::mt19937 gen_;
};

}  // namespace Engine

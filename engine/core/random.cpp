/*
 * Draws integers and floats from a Mersenne Twister held by each RandomStream; the static Random
 * calls forward to one shared stream, so they advance a single sequence.
 */
#include "engine/core/random.h"

namespace Engine {
namespace {

RandomStream& Shared() {
    static RandomStream stream;
    return stream;
}

}  // namespace

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Width in 64 bits: max - min can exceed INT_MAX.
    const auto width = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Both ends are inclusive here: Range(3, 6) has width 3, draws 0 to 2 and answers 3 to 5.
    std::uniform_int_distribution<std::uint64_t> dist(0, width - 1);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(dist(gen_)));
}

float RandomStream::Value() {
    // 24 random bits over 2^24 - 1 so both ends are reachable.
    return static_cast<float>(gen_() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::InitState(std::uint32_t seed) { Shared().Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
float Random::Value() { return Shared().Value(); }
std::mt19937& Random::Generator() { return Shared().Generator(); }

}  // namespace Engine

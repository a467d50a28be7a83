#pragma once
// Where the kicked enemy queen comes down decides the win multiplier: short of z = 683 pays 1,
// then each 26 units of world z one more, up to 7 short of z = 839, and everything past it
// pays 15. The bands are world z, so the boss arena stands where they lie past its throne.
namespace game {

struct KickBands {
    static constexpr float kFirstBandZ = 683;
    static constexpr float kBandLength = 26;
    static constexpr int kBands = 7;  // multipliers 1 to 7; the first is open towards the throne
    static constexpr int kOpenBandMultiplier = 15;
    // The height she has to fall through for her landing point to count.
    static constexpr float kLandingHeight = -32;

    // 1 if z < 683, 2 if z < 709, ..., 7 if z < 839, else 15.
    static constexpr int multiplierAt(float z) {
        for (int band = 0; band < kBands; ++band)
            if (z < kFirstBandZ + static_cast<float>(band) * kBandLength) return band + 1;
        return kOpenBandMultiplier;
    }
};

}  // namespace game

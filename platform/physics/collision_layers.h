#pragma once
// Collision layers: each solid box is on one of eight layers and names the layers it
// collides with. Two solid boxes push each other apart only when each names the other's
// layer; triggers ignore layers and report every contact. In content files a layer is a
// number from 0 to 7 ("layer": 3) and a mask is the list of layers ("collidesWith": [0, 3]).
// By default a box is on layer 0 and collides with every layer.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene/component_type.h"

namespace pf {

struct CollisionLayer {
    static constexpr int kLayers = 8;
    std::uint8_t index = 0;
    bool operator==(const CollisionLayer&) const = default;
};

struct LayerMask {
    std::uint8_t bits = 0xFF;
    bool has(CollisionLayer layer) const { return (bits >> layer.index) & 1u; }
    bool operator==(const LayerMask&) const = default;
};

inline bool isLayerIndex(const nlohmann::json& value) {
    // Read wide before narrowing: 4294967296 must not wrap to layer 0.
    return value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
           value.get<std::int64_t>() < CollisionLayer::kLayers;
}

template <> struct CustomField<CollisionLayer> {
    static constexpr bool defined = true;
    static bool fromJson(CollisionLayer& field, const nlohmann::json& value, std::string& error) {
        if (!isLayerIndex(value)) {
            error = "a collision layer, a whole number from 0 to 7";
            return false;
        }
        field.index = static_cast<std::uint8_t>(value.get<int>());
        return true;
    }
    static nlohmann::json toJson(const CollisionLayer& field) { return field.index; }
};

template <> struct CustomField<LayerMask> {
    static constexpr bool defined = true;
    static bool fromJson(LayerMask& field, const nlohmann::json& value, std::string& error) {
        error = "a list of collision layers, each a whole number from 0 to 7";
        if (!value.is_array()) return false;
        std::uint8_t bits = 0;
        for (const auto& e : value) {
            if (!isLayerIndex(e)) return false;
            bits = static_cast<std::uint8_t>(bits | (1u << e.get<int>()));
        }
        field.bits = bits;
        return true;
    }
    static nlohmann::json toJson(const LayerMask& field) {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < CollisionLayer::kLayers; ++i)
            if ((field.bits >> i) & 1u) out.push_back(i);
        return out;
    }
};

// Whether two solid boxes on these layers with these masks push each other apart.
inline bool layersMeet(CollisionLayer a, LayerMask aMask, CollisionLayer b, LayerMask bMask) {
    return aMask.has(b) && bMask.has(a);
}

}  // namespace pf

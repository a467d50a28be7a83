/*
 * Walks a world's objects and collects a message for each part found missing from a wall, a bridge
 * approach or a red gate. incompletePieces hands its objects to one PieceChecker, whose object
 * method picks the checks by tag and component; say appends what they find to the list the caller
 * gets back. A finding does not end the walk, so one wall can give several messages.
 */
#include "app/piece_parts_check.h"

#include <cstdio>
#include <string>

#include "game/track/bridge_controller.h"
#include "game/track/gate_handler.h"
#include "game/track/tembok_controller.h"
#include "platform/look/renderer.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/world.h"
#include "platform/text/text_label.h"

namespace app {

namespace {

// %g drops trailing zeros: 2.5 reads "2.5", where std::to_string would give "2.500000".
std::string widthText(float width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(width));
    return buf;
}

class PieceChecker {
public:
    PieceChecker(const std::string& file, std::vector<std::string>& out) : file_(file), out_(out) {}

    void object(const pf::SceneObject& o) {
        // Tag and component are tested apart: a tagged object without the controller is reported
        // here and skips the wall checks, while an untagged one with the controller still gets
        // them.
        if (o.tag() == "Tembok" && !o.get<game::TembokController>())
            say(o, "found an object tagged \"Tembok\" without a TembokController",
                "a TembokController on every wall trigger");
        if (const auto* wall = o.get<game::TembokController>()) this->wall(o, *wall);
        if (o.tag() == "BridgeIn" && !(o.parent() && o.parent()->get<game::BridgeController>()))
            say(o, "found a \"BridgeIn\" trigger whose parent has no BridgeController",
                "the approach as a child of the bridge object");
        if (o.tag() == "RedGateBridge") redGate(o);
    }

private:
    void wall(const pf::SceneObject& o, const game::TembokController& w) {
        // Null both when no prefab is set and when the prefab has no root. The else branch below
        // relies on this to use block and prefabCube without further tests.
        const pf::SceneObject* block = w.prefabCube ? w.prefabCube->root : nullptr;
        if (!block)
            say(o, "found a wall without prefabCube", "a block template with a RigidBody and a Renderer");
        else if (!block->get<pf::RigidBody>() || !block->getInChildren<pf::Renderer>(true))
            say(o, "found the wall's prefabCube \"" + w.prefabCube->name + "\" without a RigidBody or a Renderer",
                "a block template with a RigidBody and a Renderer");
        // The width test is negated so that a NaN width is reported too; `wallWidth <= 0` would
        // let it through.
        if (w.column < 1 || !(w.wallWidth > 0))
            say(o, "found a wall of " + std::to_string(w.column) + " columns over a width of " + widthText(w.wallWidth),
                "at least one column and a width above 0");
        if (w.possibleMaterials.empty()) say(o, "found a wall without possibleMaterials", "at least one material");
        if (!w.text || !w.text->get<pf::TextLabel>())
            say(o, "found a wall without a label", "text naming an object with a TextLabel");
    }

    void redGate(const pf::SceneObject& o) {
        const pf::SceneObject* holder = o.childNamed("ParentGate_red_bridge");
        if (holder && holder->get<game::GateHandler>()) return;
        say(o, "found a red gate without its counter", "a child \"ParentGate_red_bridge\" with a GateHandler");
    }

    void say(const pf::SceneObject& o, const std::string& what, const std::string& expected) {
        out_.push_back(file_ + ": " + o.path() + ": " + what + "; expected " + expected + " [piece-incomplete]");
    }

    // Held by reference: both the file name and the list must outlive the checker.
    const std::string& file_;
    std::vector<std::string>& out_;
};

}  // namespace

std::vector<std::string> incompletePieces(const std::string& file, const pf::World& world) {
    std::vector<std::string> out;
    PieceChecker check(file, out);
    // Empty slots and blueprints are passed over, so a template is not reported as a piece.
    for (const auto& o : world.objects())
        if (o && !o->isBlueprint()) check.object(*o);
    return out;
}

}  // namespace app

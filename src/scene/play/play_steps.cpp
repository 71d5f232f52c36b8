/*
 * Supplies the game's additions to play scripts: the "give" step and the battlefield buttons as
 * targets. DevPlaySteps puts two functions in a table entry: CheckGive, which answers a usage or
 * permission message or an empty text, and RunGive, which credits the player data and counts on
 * words that CheckGive has accepted. CollectMapButtons is separate; it walks the live world
 * through Visit and turns each enabled MapTap into a screen rectangle.
 */
#include "scene/play/play_steps.h"

#include <charconv>
#include <functional>

#include "core/m_ctr.h"
#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "scene/stages/map_tap.h"

namespace scene {
namespace {

/// The most one give step credits: a float holds every whole number up to here.
constexpr long kMaxGive = 10'000'000;

// Accepts only when the whole text is one number in range: "250" passes, while "250x" stops early,
// "0" and "-5" are too small, "10000001" is too large and an empty text does not parse.
bool ParseAmount(const std::string& text, long& amount) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
    return ec == std::errc() && end == text.data() + text.size() && amount > 0 && amount <= kMaxGive;
}

std::string CheckGive(const std::vector<std::string>& words, bool devTools) {
    // The flag is tested before the words, so a script without it hears about the flag and not
    // about usage.
    if (!devTools) return "give is a developer step: start the game with --dev-tools to use it";
    const char* usage =
        "give wants: gold N, gems N, coins N or exp N (N a whole number from 1 to 10000000; exp goes to the knight "
        "in use, one level at most per step)";
    if (words.size() != 2) return usage;
    long amount = 0;
    if (words[0] != "gold" && words[0] != "gems" && words[0] != "coins" && words[0] != "exp") return usage;
    if (!ParseAmount(words[1], amount)) return usage;
    return "";
}

std::string RunGive(const std::vector<std::string>& words) {
    // Before the game has started the player data is not loaded yet: a gain now would
    // be overwritten by the loaded save, so it is refused instead of lost.
    if (!MCtr::isPlayGame) return "give: the game has not started yet (wait for the home screen first)";
    long amount = 0;
    // The result is not tested because CheckGive has parsed the same word already.
    ParseAmount(words[1], amount);
    auto& gd = DataRoots::GD();
    const float n = static_cast<float>(amount);
    if (words[0] == "gold") {
        gd.Gold.SetGold(n);
    } else if (words[0] == "gems") {
        gd.Gem.SetGem(n);
    } else if (words[0] == "coins") {
        gd.Coin.SetCoin(n);
    } else if (auto* hero = gd.KnightPage.HeroManager.GetHeroCurrent()) {
        hero->Level.SetAddExp(n);  // as a kill's experience: a level at most, with its unlocks
    }
    engine::Log().info("developer step: gave {} {}", amount, words[0]);
    return "";
}

// Goes depth first, parent before children; an inactive or destroyed object ends the walk for its
// whole subtree.
void Visit(engine::GameObject& o, const std::function<void(engine::GameObject&)>& fn) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    fn(o);
    for (engine::GameObject* child : o.children()) Visit(*child, fn);
}

}  // namespace

engine::PlayStepTable DevPlaySteps(bool devTools) {
    engine::PlayStepTable table;
    table["give"] = {[devTools](const std::vector<std::string>& words) { return CheckGive(words, devTools); },
                     [](const std::vector<std::string>& words) { return RunGive(words); }};
    return table;
}

void CollectMapButtons(std::vector<engine::PlayElement>& out) {
    const engine::Camera* cam = engine::Camera::main();
    // Without a main camera nothing can be placed on the screen, so `out` stays as it was.
    if (!cam) return;
    std::vector<engine::GameObject*> roots = engine::World::Get().roots();
    for (engine::GameObject* root : roots) {
        Visit(*root, [&](engine::GameObject& o) {
            const auto* tap = o.GetComponent<MapTap>();
            if (!tap || !tap->isActiveAndEnabled()) return;
            // The tap area is measured in world units around the object's position plus the
            // offset. Position (2, 1), offset (0, 0.5) and radius 0.5 give the corners (1.5, 1)
            // and (2.5, 2), which are then projected to the screen.
            const engine::Vec2 c = o.transform().position().xy() + tap->offset;
            const engine::Vec2 lo = cam->WorldToScreenPoint({c.x - tap->radius, c.y - tap->radius, 0.0f}).xy();
            const engine::Vec2 hi = cam->WorldToScreenPoint({c.x + tap->radius, c.y + tap->radius, 0.0f}).xy();
            engine::PlayElement e;
            e.object = &o;
            e.name = o.name();
            e.path = engine::PlayTargets::PathOf(o);
            e.screenRect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            const auto* button = o.GetComponent<engine::Button>();
            // The map ignores a tap that the interface takes.
            const engine::Vec2 centre = cam->WorldToScreenPoint({c.x, c.y, 0.0f}).xy();
            // An object without a Button is still listed, but as not interactable.
            e.interactable = button && button->interactable && !engine::EventSystem::Raycast(centre);
            e.world = true;
            out.push_back(std::move(e));
        });
    }
}

}  // namespace scene

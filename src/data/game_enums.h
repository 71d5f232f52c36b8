#pragma once
// Enumerations shared by the data, the battle and the interface, with the one parser
// every configuration string goes through.

#include <array>
#include <optional>
#include <string_view>

enum class ArmyType {
    None = 0, Swordman = 1, Archer = 2, Horseman = 3, Mage = 4, Crossbowman = 5,
    Pikemen = 6, Ballista = 7, Catapult = 8, IllusionGareth = 9,
};

/// Enemy kinds; the enemy id used by waves and pools is the value minus 1.
enum class EnemiesType {
    None = 0, Swordman = 1, Archer = 2, Mage = 3, Swordman2 = 4, Wolf = 5,
    Boss1 = 6, Boss2 = 7, Boss3 = 8, Boss4 = 9, Boss5 = 10,
};

/// Group k is recruited at ally spawn point k - 1.
enum class TypeOfAllyGroup { none = 0, Group1 = 1, Group2 = 2, Group3 = 3 };

enum class ResourceOfGameType { None = 0, Coin = 1, Gold = 2, Gem = 3 };

/// Tab button index = value - 1.
enum class TabType { None = 0, StoreTab = 1, ArmyTab = 2, BattleTab = 3, KnightTab = 4, DungeonTab = 5 };

enum class PackType { None = 0, UnstoppablePack = 1, StarterPack = 2, ExpertPack = 3 };

/// Draw-order band of fly-outs and floating numbers.
enum class OrderLayerType { None = 0, CreateFromPopup = 1, CreateFromChar = 2 };

/// The two arrow kinds that army units shoot.
enum class ArrowType { ArrowCommons = 0, ArrowBallista = 1 };

/// The names of an enumeration, indexed by value (values run from 0 without gaps).
template <class E>
struct EnumNames;

template <> struct EnumNames<ArmyType> {
    static constexpr std::array<std::string_view, 10> names = {
        "None", "Swordman", "Archer", "Horseman", "Mage", "Crossbowman", "Pikemen", "Ballista", "Catapult",
        "IllusionGareth"};
};
template <> struct EnumNames<EnemiesType> {
    static constexpr std::array<std::string_view, 11> names = {
        "None", "Swordman", "Archer", "Mage", "Swordman2", "Wolf", "Boss1", "Boss2", "Boss3", "Boss4", "Boss5"};
};
template <> struct EnumNames<TypeOfAllyGroup> {
    static constexpr std::array<std::string_view, 4> names = {"none", "Group1", "Group2", "Group3"};
};
template <> struct EnumNames<ResourceOfGameType> {
    static constexpr std::array<std::string_view, 4> names = {"None", "Coin", "Gold", "Gem"};
};
template <> struct EnumNames<TabType> {
    static constexpr std::array<std::string_view, 6> names = {"None",      "StoreTab",  "ArmyTab",
                                                              "BattleTab", "KnightTab", "DungeonTab"};
};
template <> struct EnumNames<PackType> {
    static constexpr std::array<std::string_view, 4> names = {"None", "UnstoppablePack", "StarterPack",
                                                              "ExpertPack"};
};
template <> struct EnumNames<OrderLayerType> {
    static constexpr std::array<std::string_view, 3> names = {"None", "CreateFromPopup", "CreateFromChar"};
};
template <> struct EnumNames<ArrowType> {
    static constexpr std::array<std::string_view, 2> names = {"ArrowCommons", "ArrowBallista"};
};

/// The value named by `text` among `count` names: a name compared ignoring case, or a
/// decimal number taken as the value itself. Surrounding blanks are ignored. A number
/// that names no value of the enumeration does not parse, so nothing downstream ever
/// indexes a table with it.
std::optional<int> ParseEnumValue(std::string_view text, const std::string_view* names, int count);

template <class E>
std::optional<E> ParseEnum(std::string_view text) {
    const auto& n = EnumNames<E>::names;
    auto v = ParseEnumValue(text, n.data(), static_cast<int>(n.size()));
    if (!v) return std::nullopt;
    return static_cast<E>(*v);
}

template <class E>
std::string_view EnumName(E value) {
    const auto& n = EnumNames<E>::names;
    auto i = static_cast<size_t>(value);
    return i < n.size() ? n[i] : std::string_view{};
}

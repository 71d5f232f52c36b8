#pragma once
// Reading and writing the saved data trees as JSON. Members are written in the order
// the game lists them; reading takes members in any order, ignores unknown ones and
// leaves a missing member at its constructor value.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace datajson {

using Json = nlohmann::ordered_json;

/// A member that holds something the game cannot use; `path()` says where.
class ReadError : public std::runtime_error {
public:
    ReadError(std::string path, const std::string& what)
        : std::runtime_error(path + ": " + what), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// "Parent.Member", or "Member" at the root.
std::string Join(std::string_view parent, std::string_view member);
/// "Parent[3]".
std::string Index(std::string_view parent, size_t i);

// ---- values, as the platform's reader takes them: a number, or a text holding one ----
std::optional<double> AsDouble(const Json& v);
/// A number that fits single precision.
std::optional<float> AsFloat(const Json& v);
/// Whole numbers only (2.0 is 2; 2.5 is not an int), within 32 bits.
std::optional<int> AsInt(const Json& v);
std::optional<int64_t> AsInt64(const Json& v);
std::optional<bool> AsBool(const Json& v);
/// A float as its shortest decimal text reads (0.1f is written 0.1, not 0.100000001).
Json FloatJson(float f);
/// A value found in a file, for a message: small values as they are written, long texts
/// and lists cut short, deep ones only named ("a list of 3 entries"). A file may hold
/// anything, and writing out all of a list nested a million deep would overrun the stack.
std::string Describe(const Json& v);

// ---- members; absent and (for plain values) null leave `out` unchanged ----
/// The member, or null when `obj` lacks it. Throws when `obj` is not an object.
const Json* Member(const Json& obj, const char* key, std::string_view path);
void Read(const Json& obj, const char* key, float& out, std::string_view path);
void Read(const Json& obj, const char* key, double& out, std::string_view path);
void Read(const Json& obj, const char* key, int& out, std::string_view path);
void Read(const Json& obj, const char* key, int64_t& out, std::string_view path);
void Read(const Json& obj, const char* key, bool& out, std::string_view path);
void Read(const Json& obj, const char* key, std::string& out, std::string_view path);
/// Throws unless `v` is an object.
void ExpectObject(const Json& v, std::string_view path);

}  // namespace datajson

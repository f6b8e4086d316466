/*
 * Turns a JSON file into key and text pairs and tells callers when they change. Poll decides when
 * to call Load, which skips unchanged text, parses new text through the SAX handler, folds
 * duplicate keys and swaps in the result only if it differs. The values stay in file order, and
 * beside them an index sorted by key serves Find. The two must be replaced together, since the
 * index holds positions in the values.
 */
#include "platform/sdk/RemoteConfigFile.h"

#include "platform/base/Log.h"
#include "platform/sdk/detail/SdkFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>

namespace Anvil
{
namespace
{
using RemoteJson = nlohmann::json;

// Streams the top-level members into (key, text) pairs in file order; never builds a tree, so a
// large file costs one pass. Problems with single values are collected and only reported once the
// whole text has parsed: a half-written file is one error, not a warning per value it reached.
class RemoteConfigSax final : public nlohmann::json_sax<RemoteJson>
{
  public:
    SdkProperties values;
    std::vector<std::string> skipped; // "/key: expected a string, array skipped"
    bool notAnObject = false;
    std::size_t errorByte = 0;
    std::string errorText;

    // Null has no text to keep, so it is reported as skipped; so is binary.
    bool null() override { return Scalar(nullptr, "null"); }
    bool boolean(bool aValue) override
    {
        std::string text = aValue ? "true" : "false";
        return Scalar(&text, "boolean");
    }
    bool number_integer(number_integer_t aValue) override
    {
        std::string text = std::to_string(aValue);
        return Scalar(&text, "number");
    }
    bool number_unsigned(number_unsigned_t aValue) override
    {
        std::string text = std::to_string(aValue);
        return Scalar(&text, "number");
    }
    bool number_float(number_float_t aValue, const string_t&) override
    {
        // The library's own shortest form, as the value would print.
        std::string text = RemoteJson(aValue).dump();
        return Scalar(&text, "number");
    }
    bool string(string_t& aValue) override { return Scalar(&aValue, "string"); }
    bool binary(binary_t&) override { return Scalar(nullptr, "binary"); }

    bool start_object(std::size_t) override { return Open("object"); }
    bool start_array(std::size_t) override { return Open("array"); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& aKey) override
    {
        // Deeper keys belong to a value that is being skipped.
        if (_depth == 1) _key = std::move(aKey);
        return true;
    }

    bool parse_error(std::size_t aPosition, const std::string&,
                     const nlohmann::detail::exception& aError) override
    {
        errorByte = aPosition;
        errorText = aError.what();
        return false;
    }

  private:
    // A value at the top: only an object is a configuration.
    bool Root()
    {
        // Returning false stops the parser at its first event. The flag lets Parse tell this case,
        // such as a file holding [1, 2], from a syntax error.
        notAnObject = true;
        return false;
    }
    // Depth 0 is the root and depth 1 a member of the root object. A null aText marks a kind that
    // has no text form.
    bool Scalar(std::string* aText, const char* aKind)
    {
        if (_depth == 0) return Root();
        if (_depth > 1) return true; // inside a skipped value
        if (aText)
            values.emplace_back(std::move(_key), std::move(*aText));
        else
            Skip(aKind);
        return true;
    }
    // For {"a":{"b":1}} the root raises the depth to 1, "a" is reported there and raises it to 2,
    // and "b" is then ignored. Each close takes one level back.
    bool Open(const char* aKind)
    {
        if (_depth == 0 && std::string_view(aKind) != "object") return Root();
        if (_depth == 1) Skip(aKind);
        ++_depth;
        return true;
    }
    bool Close()
    {
        --_depth;
        return true;
    }
    void Skip(const char* aKind)
    {
        // The JSON pointer escapes the key: "a/b" is reported as /a~1b.
        skipped.push_back((RemoteJson::json_pointer() / _key).to_string() + ": expected a string, " + aKind +
                          " skipped.");
    }

    int _depth = 0;
    std::string _key;
};

// Of a key given twice the last value counts, at the place of the first. aByKey comes back sorted by key.
void RemoteConfigDropDuplicates(SdkProperties& aValues, std::vector<std::uint32_t>& aByKey)
{
    const auto byKey = [&](std::uint32_t aA, std::uint32_t aB)
    { return aValues[aA].first < aValues[aB].first; };
    aByKey.resize(aValues.size());
    std::iota(aByKey.begin(), aByKey.end(), 0u);
    // Must be stable: equal keys stay in file order, so the first of each run is its earliest
    // place and the last carries the value that counts.
    std::stable_sort(aByKey.begin(), aByKey.end(), byKey);

    // Stays empty until a duplicate turns up, so the usual file needs no compaction.
    std::vector<bool> dropped;
    for (std::size_t i = 1; i < aByKey.size(); ++i)
    {
        const std::uint32_t first = aByKey[i - 1], next = aByKey[i];
        if (aValues[first].first != aValues[next].first) continue;
        if (dropped.empty()) dropped.resize(aValues.size(), false);
        // Carry the later value back to the first place; the run goes on from it.
        aValues[first].second = std::move(aValues[next].second);
        dropped[next] = true;
        // For keys b, a, b with values 1, 2, 3 the index starts as 1, 0, 2. The last step moves
        // value 3 to place 0, drops place 2 and leaves 1, 0, 0. A third b would then compare with
        // place 0 as well.
        aByKey[i] = first;
    }
    if (dropped.empty()) return;

    // Maps old places to those after compaction; entries of dropped places are not read.
    std::vector<std::uint32_t> newIndex(aValues.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < aValues.size(); ++i)
    {
        if (dropped[i]) continue;
        newIndex[i] = static_cast<std::uint32_t>(kept);
        // The test avoids moving an entry onto itself, which could lose its strings.
        if (kept != i) aValues[kept] = std::move(aValues[i]);
        ++kept;
    }
    aValues.resize(kept);
    // Repeats of an index are neighbours here, because each duplicate took over the index before
    // it.
    aByKey.erase(std::unique(aByKey.begin(), aByKey.end()), aByKey.end());
    for (std::uint32_t& index : aByKey)
        index = newIndex[index];
}
} // namespace

RemoteConfigFile::RemoteConfigFile(std::string aPath) : _path(std::move(aPath)) {}

bool RemoteConfigFile::Load()
{
    std::string text, error;
    std::optional<std::string> current;
    switch (SdkDetail::ReadWholeFile(_path, text, error))
    {
    case SdkDetail::ReadStatus::Ok:
        current = std::move(text);
        break;
    case SdkDetail::ReadStatus::Missing:
        break;
    case SdkDetail::ReadStatus::Failed:
        // Reported once per run of failures; a read that succeeds or finds no file arms the
        // message again.
        if (!std::exchange(_readFailed, true))
            Log::Error("RemoteConfigFile ► cannot read " + _path + ": " + error +
                       "; keeping the last good values.");
        return false;
    }
    _readFailed = false;
    // Two absences in a row compare equal too, as both are nullopt.
    if (_loaded && current == _lastText) return false;
    _loaded = true;
    // Kept before parsing, so text that turns out bad is not parsed and reported again on the next
    // poll.
    _lastText = current;

    SdkProperties values;
    // An absent file skips Parse and leaves the values empty, so deleting the file clears the
    // configuration.
    if (current && !Parse(*current, values)) return false;
    std::vector<std::uint32_t> byKey;
    RemoteConfigDropDuplicates(values, byKey);
    // New text can hold the same values, for example after a change of spacing; that is no change
    // to callers.
    if (values == _values) return false;
    _values = std::move(values);
    _byKey = std::move(byKey);
    return true;
}

bool RemoteConfigFile::Poll(double aRealDeltaSeconds)
{
    if (aRealDeltaSeconds > 0) _sincePoll += aRealDeltaSeconds;
    if (_sincePoll < PollSeconds) return false;
    // Reset, not reduced by PollSeconds: after a 10 second frame the file is read once, not five
    // times.
    _sincePoll = 0;
    return Load();
}

std::optional<std::string> RemoteConfigFile::Find(std::string_view aKey) const
{
    // Finds the first key not less than the wanted one, which may be a different key or the end,
    // so both are checked below.
    const auto at = std::lower_bound(_byKey.begin(), _byKey.end(), aKey,
                                     [&](std::uint32_t aIndex, std::string_view aWanted)
                                     { return _values[aIndex].first < aWanted; });
    if (at == _byKey.end() || _values[*at].first != aKey) return std::nullopt;
    return _values[*at].second;
}

std::string RemoteConfigFile::ContentText() const
{
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw.
    const auto quoted = [](const std::string& aText)
    { return RemoteJson(aText).dump(-1, ' ', false, RemoteJson::error_handler_t::replace); };
    std::string text = "{";
    for (const auto& [key, value] : _values)
    {
        // A length of 1 means just the opening brace is there, so the first member gets no comma.
        if (text.size() > 1) text += ',';
        text += quoted(key);
        text += ':';
        text += quoted(value);
    }
    text += '}';
    return text;
}

bool RemoteConfigFile::Parse(const std::string& aText, SdkProperties& aValues) const
{
    RemoteConfigSax sax;
    if (!RemoteJson::sax_parse(aText.begin(), aText.end(), &sax))
    {
        if (sax.notAnObject)
            Log::Error("RemoteConfigFile ► " + _path +
                       ": expected a JSON object of string values; keeping the last good values.");
        else
            Log::Error("RemoteConfigFile ► " + _path + ": " +
                       SdkDetail::DescribeParseError(aText, sax.errorByte, sax.errorText) +
                       "; keeping the last good values.");
        return false;
    }
    for (const std::string& skipped : sax.skipped)
        Log::Warning("RemoteConfigFile ► " + _path + ": " + skipped);
    // Reached on success only; a failed parse leaves aValues untouched.
    aValues = std::move(sax.values);
    return true;
}
} // namespace Anvil

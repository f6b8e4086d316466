/*
 * Holds a shader plus named overrides for its colours, floats, vectors and textures, along with a
 * keyword set. Setters search a list by name and either overwrite the entry or append one, so a
 * name appears once per list; the comparisons depend on that. Reads of colours, floats and vectors
 * try the override, then the shader's default, then the caller's fallback. Overrides belong to the
 * material, not the shader, and survive a shader change.
 */
#include "platform/render/Material.h"

#include "platform/render/Mesh.h"

#include <algorithm>

namespace Anvil
{
// A linear search returning a pointer into the list, or null when the name is absent. The pointer
// lasts only until the list next grows or is replaced.
template <typename T> T* Material::Find(std::vector<Property<T>>& aList, std::string_view aName)
{
    for (auto& p : aList)
        if (p.name == aName) return &p.value;
    return nullptr;
}

template <typename T> const T* Material::Find(const std::vector<Property<T>>& aList, std::string_view aName)
{
    for (auto& p : aList)
        if (p.name == aName) return &p.value;
    return nullptr;
}

// A null shader becomes the default one, since the getters use _shader without checking it.
Material::Material(const Shader* aShader)
    : _shader(aShader ? aShader : Shader::Default()), _id(NextRenderResourceId())
{
}

// A name that finds no shader arrives as null and so ends up with the default shader.
Material::Material(std::string_view aShaderName) : Material(Shader::Find(aShaderName)) {}

// The copy takes an id of its own, so the two count as separate render resources. Textures are
// shared through their pointers, not duplicated.
Material::Material(const Material& aOther)
    : _name(aOther._name), _shader(aOther._shader), _queue(aOther._queue), _colors(aOther._colors),
      _floats(aOther._floats), _vectors(aOther._vectors), _textures(aOther._textures),
      _keywords(aOther._keywords), _id(NextRenderResourceId())
{
}

// The id is deliberately not assigned: this object remains the same resource with new contents.
Material& Material::operator=(const Material& aOther)
{
    if (this == &aOther) return *this;
    _name = aOther._name;
    _shader = aOther._shader;
    _queue = aOther._queue;
    CopyPropertiesFrom(aOther);
    return *this;
}

namespace
{
// Every property of aMine but aIgnored is in aTheirs with an equal value, and aTheirs has no other.
template <typename List>
bool MaterialSameProperties(const List& aMine, const List& aTheirs, std::string_view aIgnored)
{
    // Entries may be in a different order in the two lists, so each is looked up by name.
    std::size_t compared = 0;
    for (const auto& p : aMine)
    {
        if (p.name == aIgnored) continue;
        ++compared;
        const auto it =
            std::find_if(aTheirs.begin(), aTheirs.end(), [&](const auto& q) { return q.name == p.name; });
        if (it == aTheirs.end() || !(it->value == p.value)) return false;
    }
    // The loop cannot notice extra entries on their side; the counts do. Mine {a, b} against
    // theirs {a, b, c} is 2 against 3, so they differ, unless c is the ignored name.
    const auto theirs = static_cast<std::size_t>(
        std::count_if(aTheirs.begin(), aTheirs.end(), [&](const auto& q) { return q.name != aIgnored; }));
    return compared == theirs;
}
} // namespace

// Names and ids play no part. Queues are compared by their effective value, so an explicit queue
// equal to the shader's default still matches. An ignored name is skipped in all four property
// lists, but not among keywords.
bool Material::SameLook(const Material& aOther, std::string_view aIgnored) const
{
    return _shader == aOther._shader && GetRenderQueue() == aOther.GetRenderQueue() &&
           MaterialSameProperties(_colors, aOther._colors, aIgnored) &&
           MaterialSameProperties(_floats, aOther._floats, aIgnored) &&
           MaterialSameProperties(_vectors, aOther._vectors, aIgnored) &&
           MaterialSameProperties(_textures, aOther._textures, aIgnored) && SameKeywords(aOther);
}

bool Material::SameKeywords(const Material& aOther) const
{
    // Keywords hold no duplicates, so equal counts plus one-way inclusion prove the sets equal,
    // whatever their order.
    if (_keywords.size() != aOther._keywords.size()) return false;
    return std::all_of(_keywords.begin(), _keywords.end(),
                       [&](const std::string& aKeyword) { return aOther.IsKeywordEnabled(aKeyword); });
}

void Material::SetShader(const Shader* aShader)
{
    _shader = aShader ? aShader : Shader::Default();
}

// Unlike the constructor and the pointer overload, an unknown name changes nothing and returns
// false.
bool Material::SetShader(std::string_view aName)
{
    const Shader* s = Shader::Find(aName);
    if (!s) return false;
    _shader = s;
    return true;
}

void Material::SetColor(std::string_view aName, const Color& aColor)
{
    if (auto* v = Find(_colors, aName))
        *v = aColor;
    else
        _colors.push_back({std::string(aName), aColor});
}

Color Material::GetColor(std::string_view aName, const Color& aFallback) const
{
    Color c;
    // The fallback applies only when neither the material nor its shader has a value.
    return ReadColor(aName, c) ? c : aFallback;
}

void Material::SetFloat(std::string_view aName, float aValue)
{
    if (auto* v = Find(_floats, aName))
        *v = aValue;
    else
        _floats.push_back({std::string(aName), aValue});
}

float Material::GetFloat(std::string_view aName, float aFallback) const
{
    if (auto* v = Find(_floats, aName)) return *v;
    float f;
    // f has no value of its own until DefaultFloat() succeeds, so it must be read only on that
    // branch.
    return _shader->DefaultFloat(aName, f) ? f : aFallback;
}

void Material::SetVector(std::string_view aName, const Vector4& aValue)
{
    if (auto* v = Find(_vectors, aName))
        *v = aValue;
    else
        _vectors.push_back({std::string(aName), aValue});
}

Vector4 Material::GetVector(std::string_view aName, const Vector4& aFallback) const
{
    Vector4 v;
    return ReadVector(aName, v) ? v : aFallback;
}

bool Material::ReadColor(std::string_view aName, Color& aOut) const
{
    if (auto* v = Find(_colors, aName))
    {
        aOut = *v;
        return true;
    }
    return _shader->DefaultColor(aName, aOut);
}

bool Material::ReadVector(std::string_view aName, Vector4& aOut) const
{
    if (auto* v = Find(_vectors, aName))
    {
        aOut = *v;
        return true;
    }
    return _shader->DefaultVector(aName, aOut);
}

// A null texture is still stored as an entry: HasProperty() then reports true, and SameLook()
// tells it apart from a texture that was not set.
void Material::SetTexture(std::string_view aName, std::shared_ptr<Texture> aTexture)
{
    if (auto* v = Find(_textures, aName))
        *v = std::move(aTexture);
    else
        _textures.push_back({std::string(aName), std::move(aTexture)});
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view aName) const
{
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    if (auto* v = Find(_textures, aName)) return *v;
    return none;
}

// Scale and offset share one vector under the texture's name plus "_ST": scale in x and y, offset
// in z and w. Reading it first keeps the other half; a scale of (2, 2) with nothing set before and
// no shader default stores (2, 2, 0, 0).
void Material::SetTextureScale(std::string_view aName, const Vector2& aScale)
{
    Vector4 st = GetTextureST(aName);
    SetVector(std::string(aName) + "_ST", {aScale.x, aScale.y, st.z, st.w});
}

void Material::SetTextureOffset(std::string_view aName, const Vector2& aOffset)
{
    Vector4 st = GetTextureST(aName);
    SetVector(std::string(aName) + "_ST", {st.x, st.y, aOffset.x, aOffset.y});
}

Vector4 Material::GetTextureST(std::string_view aName) const
{
    return GetVector(std::string(aName) + "_ST", {1.f, 1.f, 0.f, 0.f});
}

bool Material::HasProperty(std::string_view aName) const
{
    return Find(_colors, aName) || Find(_floats, aName) || Find(_vectors, aName) || Find(_textures, aName) ||
           _shader->HasProperty(aName);
}

int Material::GetRenderQueue() const
{
    // A negative _queue means the material sets none, so the queue follows the shader, even after
    // a shader change.
    return _queue >= 0 ? _queue : _shader->DefaultRenderQueue();
}

// Replaces the lists outright rather than merging, so overrides missing in aOther disappear here.
// Name, shader, queue and id stay.
void Material::CopyPropertiesFrom(const Material& aOther)
{
    _colors = aOther._colors;
    _floats = aOther._floats;
    _vectors = aOther._vectors;
    _textures = aOther._textures;
    _keywords = aOther._keywords;
}

void Material::EnableKeyword(std::string_view aName)
{
    // The check keeps keywords unique, as SameKeywords() requires.
    if (!IsKeywordEnabled(aName)) _keywords.emplace_back(aName);
}

void Material::DisableKeyword(std::string_view aName)
{
    // Removing a keyword that is not enabled does nothing.
    std::erase(_keywords, aName);
}

void Material::SetKeyword(std::string_view aName, bool aEnabled)
{
    if (aEnabled)
        EnableKeyword(aName);
    else
        DisableKeyword(aName);
}

bool Material::IsKeywordEnabled(std::string_view aName) const
{
    return std::find(_keywords.begin(), _keywords.end(), aName) != _keywords.end();
}
} // namespace Anvil

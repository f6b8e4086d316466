/*
 * Emits particles, ages and moves them, and turns the live ones into one mesh per system for
 * drawing. Enabled systems sit in a list held by the current Context; SimulateAll() steps them by
 * the frame's delta time, and CollectDrawItems() rebuilds a system's mesh and adds it to the draw
 * list. Play() resets the cycle clock, the emission remainder and the burst flags that Simulate()
 * advances.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/base/Context.h"

#include "platform/base/Random.h"
#include "platform/render/DrawList.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
constexpr float Gravity = 9.81f;

struct ParticleSystemRegistryState
{
    std::vector<ParticleSystem*> all;
};
std::vector<ParticleSystem*>& ParticleSystemRegistry()
{
    return Context::Current().Get<ParticleSystemRegistryState>().all;
}

Vector3 RandomUnitVector()
{
    // Uniform on the sphere.
    const float z = Random::Range(-1.f, 1.f);
    const float a = Random::Range(0.f, 6.2831853f);
    // Equal slices of z hold equal areas of the sphere, so an even z does not crowd the poles. z =
    // 0.6 gives a ring of radius 0.8; max() keeps rounding from putting a negative under the root.
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
} // namespace

MaterialDesc ParticleSystem::DefaultMaterial()
{
    MaterialDesc d;
    d.shader = "UnlitTransparent";
    d.mainTexture = "builtin:dot";
    return d;
}

ParticleSystem::~ParticleSystem()
{
    std::erase(ParticleSystemRegistry(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::All()
{
    return ParticleSystemRegistry();
}

void ParticleSystem::Awake()
{
    if (_playOnAwake) Play();
}

void ParticleSystem::OnEnable()
{
    if (std::find(ParticleSystemRegistry().begin(), ParticleSystemRegistry().end(), this) ==
        ParticleSystemRegistry().end())
        ParticleSystemRegistry().push_back(this);
}

void ParticleSystem::OnDisable()
{
    std::erase(ParticleSystemRegistry(), this);
}

void ParticleSystem::Play()
{
    // Calling it while playing does not restart the cycle; Stop() has to come first.
    if (_playing) return;
    _playing = true;
    _cycleTime = 0.f;
    _emitDebt = 0.f;
    _burstDone.assign(_bursts.size(), false);
}

void ParticleSystem::Stop(bool aClear)
{
    _playing = false;
    // Without aClear the live particles keep moving until they age out, as Simulate() moves them
    // before it looks at _playing.
    if (aClear) Clear();
}

void ParticleSystem::SetShape(ParticleShape aShape, float aRadius, float aAngle)
{
    _shape = aShape;
    _radius = aRadius;
    _angle = aAngle;
}

void ParticleSystem::SetColorOverLifetime(const Color& aStart, const Color& aEnd)
{
    _useColorOverLifetime = true;
    _colorAtStart = aStart;
    _colorAtEnd = aEnd;
}

const std::shared_ptr<Material>& ParticleSystem::GetMaterial() const
{
    if (!_material) const_cast<ParticleSystem*>(this)->_material = _materialData.Build();
    return _material;
}

float ParticleSystem::Pick(const Vector2& aRange)
{
    return aRange.x == aRange.y ? aRange.x
                                : Random::Range(std::min(aRange.x, aRange.y), std::max(aRange.x, aRange.y));
}

void ParticleSystem::Emit(int aCount)
{
    for (int i = 0; i < aCount; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne()
{
    // At the cap the particle is dropped, not queued; Simulate() has already taken it off the
    // debt.
    if (static_cast<int>(_particles.size()) >= std::max(_maxParticles, 0)) return;
    Particle p;
    Vector3 position(0.f), direction(0, 0, 1);
    switch (_shape)
    {
    case ParticleShape::Point:
        direction = RandomUnitVector();
        break;
    case ParticleShape::Sphere:
        direction = RandomUnitVector();
        // Volume grows with the cube of the radius, so the cube root spreads particles evenly: a
        // value of 0.125 lands at half the radius.
        position = direction * (_radius * std::cbrt(Random::Value()));
        break;
    case ParticleShape::Cone:
    {
        const float a = Random::Range(0.f, 6.2831853f);
        const float r = _radius * std::sqrt(Random::Value());
        position = {r * std::cos(a), r * std::sin(a), 0.f};
        // The clamp stops short of 90 degrees, where the tangent blows up. At 45 degrees a value
        // of 0.25 gives spread 0.5, about 27 degrees off the axis. Sharing angle a with the
        // position makes particles fan outwards.
        const float spread =
            std::tan(std::clamp(_angle, 0.f, 89.f) * Math::Deg2Rad) * std::sqrt(Random::Value());
        direction = glm::normalize(Vector3(spread * std::cos(a), spread * std::sin(a), 1.f));
        break;
    }
    case ParticleShape::Box:
        position =
            Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)) *
            _boxSize;
        break;
    }
    const float speed = Pick(_startSpeed);
    if (_space == SimulationSpace::World)
    {
        // World-space particles take the transform once, here, so they stay behind when the object
        // moves on.
        const Transform& t = GetTransform();
        position = t.TransformPoint(position);
        direction = t.TransformDirection(direction);
    }
    p.position = position;
    p.velocity = direction * speed;
    // The floor keeps age / lifetime finite when the look is worked out.
    p.lifetime = std::max(Pick(_startLifetime), 1e-3f);
    p.size = std::max(Pick(_startSize), 0.f);
    p.color = Color::Lerp(_startColor, _startColor2, Random::Value());
    if (_renderMode == ParticleRenderMode::Mesh)
    {
        p.rotation = Vector3(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), Random::Range(0.f, 360.f));
        p.angularVelocity = RandomUnitVector() * Pick(_angularSpeed);
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float aDelta)
{
    if (aDelta <= 0.f) return;
    // Age and move what exists, then emit, so a particle born this step starts at age 0.
    const Vector3 gravity(0.f, -Gravity * _gravityModifier, 0.f);
    for (Particle& p : _particles)
    {
        p.age += aDelta;
        p.velocity += gravity * aDelta;
        p.position += p.velocity * aDelta;
        p.rotation += p.angularVelocity * aDelta;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;

    const float duration = std::max(_duration, 1e-3f);
    float remaining = aDelta;
    while (remaining > 0.f && _playing)
    {
        // A delta that crosses the cycle's end is split there: with a duration of 1, 0.9 on the
        // clock and a delta of 0.3, the first pass covers 0.1 and, when looping, the next covers
        // 0.2 of a new cycle.
        const float step = std::min(remaining, duration - _cycleTime);
        const float from = _cycleTime, to = _cycleTime + step;
        // A pass runs from `from` up to but not including `to`, so a burst on a step boundary
        // fires in the later step. At the end of the cycle there is no later step, so a burst at
        // exactly the duration fires there; _burstDone holds a burst to one firing a cycle.
        for (std::size_t i = 0; i < _bursts.size(); ++i)
            if (!_burstDone[i] && _bursts[i].time >= from &&
                (_bursts[i].time < to || (to >= duration && _bursts[i].time <= duration)))
            {
                _burstDone[i] = true;
                Emit(_bursts[i].count);
            }
        // The fraction carries over so low rates still emit: 10 a second at steps of 0.016 adds
        // 0.16 each time, reaches 1.12 on the seventh step, emits one and keeps 0.12.
        _emitDebt += std::max(_rateOverTime, 0.f) * step;
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= float(whole);
        Emit(whole);
        _cycleTime = to;
        remaining -= step;
        if (_cycleTime >= duration)
        {
            if (_looping)
            {
                _cycleTime = 0.f;
                _burstDone.assign(_bursts.size(), false);
            }
            else
                _playing = false;
        }
    }
}

void ParticleSystem::SimulateAll()
{
    const std::vector<ParticleSystem*> systems = ParticleSystemRegistry();
    const float dt = Time::DeltaTime();
    for (ParticleSystem* s : systems)
        if (s->IsAlive() && s->IsActiveAndEnabled()) s->Simulate(dt);
}

// A later call refills the same _drawMesh, so an item added by an earlier call then shows the
// newer geometry.
void ParticleSystem::CollectDrawItems(DrawList& aList, const Vector3& aCameraRight, const Vector3& aCameraUp)
{
    if (_particles.empty()) return;
    if (!_drawMesh)
    {
        _drawMesh = std::make_shared<Mesh>(GetGameObject().GetName() + " particles");
        _drawMesh->MarkDynamic();
    }
    // Local-space particles follow the object through this matrix; world-space ones already hold
    // world positions.
    const Matrix4 local =
        _space == SimulationSpace::Local ? GetTransform().GetLocalToWorldMatrix() : Matrix4(1.f);
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    auto look = [&](const Particle& p, float& aSize)
    {
        const float life = Math::Clamp01(p.age / p.lifetime);
        aSize = p.size * Math::LerpUnclamped(1.f, _sizeAtEnd, life);
        Color c = p.color;
        if (_useColorOverLifetime)
        {
            const Color over = Color::Lerp(_colorAtStart, _colorAtEnd, life);
            c = {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a};
        }
        return c;
    };
    if (_renderMode == ParticleRenderMode::Mesh)
    {
        if (!_particleMesh) _particleMesh = Primitives::Shared(_meshPrimitive);
        if (!_particleMesh) return;
        Mesh combined;
        for (const Particle& p : _particles)
        {
            float size = 0.f;
            const Color c = look(p, size);
            if (size <= 0.f) continue;
            // The primitive's mesh is shared, so the tint goes on a copy; colouring it in place
            // would recolour its other users.
            Mesh one(*_particleMesh);
            one.SetColor(c);
            const Matrix4 m = local * glm::translate(Matrix4(1.f), p.position) *
                              glm::mat4_cast(Math::Euler(p.rotation)) *
                              glm::scale(Matrix4(1.f), Vector3(size));
            combined.Append(one, m);
        }
        // Array by array, because assigning the whole mesh would also copy the name and clear the
        // dynamic flag.
        _drawMesh->SetVertices(std::vector<Vector3>(combined.GetVertices()));
        _drawMesh->SetNormals(std::vector<Vector3>(combined.GetNormals()));
        _drawMesh->SetUVs(std::vector<Vector2>(combined.GetUVs()));
        _drawMesh->SetColors(std::vector<Color>(combined.GetColors()));
        _drawMesh->SetTriangles(std::vector<std::uint32_t>(combined.GetTriangles()));
    }
    else
    {
        const Vector3 normal = -glm::normalize(glm::cross(aCameraRight, aCameraUp)); // towards the camera
        for (const Particle& p : _particles)
        {
            float size = 0.f;
            const Color c = look(p, size);
            if (size <= 0.f) continue;
            // Only the centre goes through the matrix, so the object's scale moves billboards but
            // does not resize them, unlike mesh particles.
            const Vector3 centre = Vector3(local * Vector4(p.position, 1.f));
            const Vector3 r = aCameraRight * (size * 0.5f), u = aCameraUp * (size * 0.5f);
            const auto base = static_cast<std::uint32_t>(positions.size());
            positions.insert(positions.end(),
                             {centre - r - u, centre + r - u, centre + r + u, centre - r + u});
            normals.insert(normals.end(), 4, normal);
            uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            colors.insert(colors.end(), 4, c);
            // Right x up points away from the camera, so the corners are wound the other way.
            indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
        _drawMesh->SetVertices(std::move(positions));
        _drawMesh->SetNormals(std::move(normals));
        _drawMesh->SetUVs(std::move(uvs));
        _drawMesh->SetColors(std::move(colors));
        _drawMesh->SetTriangles(std::move(indices));
    }
    if (_drawMesh->TriangleCount() == 0) return;
    // The vertices are already in world space, hence the identity matrix.
    aList.Add({_drawMesh.get(), GetMaterial().get(), Matrix4(1.f), GetGameObject().GetLayer()});
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& aType)
{
    aType.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& aType)
{
    // Key and member differ for some: "mesh" fills _meshPrimitive and "material" fills
    // _materialData, the descriptions that the real mesh and material are built from on first use.
    aType.Base<Component>()
        .Field("duration", &ParticleSystem::_duration)
        .Field("looping", &ParticleSystem::_looping)
        .Field("playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("startLifetime", &ParticleSystem::_startLifetime)
        .Field("startSpeed", &ParticleSystem::_startSpeed)
        .Field("startSize", &ParticleSystem::_startSize)
        .Field("startColor", &ParticleSystem::_startColor)
        .Field("startColor2", &ParticleSystem::_startColor2)
        .Field("gravityModifier", &ParticleSystem::_gravityModifier)
        .Field("rateOverTime", &ParticleSystem::_rateOverTime)
        .Field("bursts", &ParticleSystem::_bursts)
        .Field("maxParticles", &ParticleSystem::_maxParticles)
        .Field("shape", &ParticleSystem::_shape)
        .Field("radius", &ParticleSystem::_radius)
        .Field("angle", &ParticleSystem::_angle)
        .Field("boxSize", &ParticleSystem::_boxSize)
        .Field("useColorOverLifetime", &ParticleSystem::_useColorOverLifetime)
        .Field("colorAtStart", &ParticleSystem::_colorAtStart)
        .Field("colorAtEnd", &ParticleSystem::_colorAtEnd)
        .Field("sizeAtEnd", &ParticleSystem::_sizeAtEnd)
        .Field("simulationSpace", &ParticleSystem::_space)
        .Field("renderMode", &ParticleSystem::_renderMode)
        .Field("mesh", &ParticleSystem::_meshPrimitive)
        .Field("angularSpeed", &ParticleSystem::_angularSpeed)
        .Field("material", &ParticleSystem::_materialData);
}
} // namespace Anvil

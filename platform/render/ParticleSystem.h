#pragma once
// ParticleSystem: short-lived sprites or small meshes for sparks, chips,
// glows and confetti.
//
// Emission: `rateOverTime` per second while playing, plus `bursts` at times
// into each cycle of `duration` seconds (repeating when `looping`). Each
// particle gets a lifetime, speed, size and colour drawn from its ranges
// (Vector2 = [min, max]) with the engine's seeded random source, starts at
// the emitter's shape and moves with its velocity plus gravity
// (`gravityModifier` x 9.81 down). Colour and size follow the over-life
// settings. Stop() ends emission and lets live particles finish; Clear()
// removes them. SetStartSize() changes only particles emitted afterwards.
// The render system advances every enabled system in the Animators stage by
// the scaled delta and draws it: billboards face each camera; mesh
// particles (chips, confetti) tumble.
#include "platform/render/Material.h"
#include "platform/render/MaterialDesc.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace Anvil
{
class DrawList;

enum class ParticleShape
{
    Point,
    Sphere, // inside a sphere of `radius`, moving outwards
    Cone,   // from a disc of `radius` along the emitter's forward, spread by `angle`
    Box,    // inside a box of `boxSize`, moving along forward
};

enum class ParticleRenderMode
{
    Billboard,
    Mesh,
};

enum class SimulationSpace
{
    World, // particles stay where they were emitted when the emitter moves
    Local,
};

struct ParticleBurst
{
    float time = 0.f;
    int count = 10;
    static void Reflect(TypeBuilder<ParticleBurst>& aType);
};

struct Particle
{
    Vector3 position{0.f};
    Vector3 velocity{0.f};
    Vector3 rotation{0.f}; // Euler degrees (mesh particles)
    Vector3 angularVelocity{0.f};
    Color color;
    float size = 1.f;
    float lifetime = 1.f;
    float age = 0.f;
};

class ParticleSystem : public Component
{
  public:
    ~ParticleSystem() override;

    void Play();
    // Ends emission; with aClear the live particles go too.
    void Stop(bool aClear = false);
    void Clear() { _particles.clear(); }
    // Emits aCount particles now, playing or not.
    void Emit(int aCount);
    [[nodiscard]] bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive.
    [[nodiscard]] bool IsEmittingOrAlive() const { return _playing || !_particles.empty(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(_particles.size()); }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return _particles; }

    [[nodiscard]] Vector2 GetStartSize() const { return _startSize; }
    void SetStartSize(float aSize) { _startSize = {aSize, aSize}; }
    void SetStartSize(const Vector2& aRange) { _startSize = aRange; }
    [[nodiscard]] Vector2 GetStartLifetime() const { return _startLifetime; }
    void SetStartLifetime(const Vector2& aRange) { _startLifetime = aRange; }
    [[nodiscard]] Vector2 GetStartSpeed() const { return _startSpeed; }
    void SetStartSpeed(const Vector2& aRange) { _startSpeed = aRange; }
    void SetStartColor(const Color& aColor) { _startColor = _startColor2 = aColor; }
    void SetStartColors(const Color& aA, const Color& aB) { _startColor = aA, _startColor2 = aB; }
    void SetRateOverTime(float aRate) { _rateOverTime = aRate; }
    void SetBursts(std::vector<ParticleBurst> aBursts) { _bursts = std::move(aBursts); }
    void SetGravityModifier(float aGravity) { _gravityModifier = aGravity; }
    void SetLooping(bool aLooping) { _looping = aLooping; }
    void SetDuration(float aSeconds) { _duration = aSeconds; }
    void SetShape(ParticleShape aShape, float aRadius = 0.f, float aAngle = 25.f);
    void SetColorOverLifetime(const Color& aStart, const Color& aEnd);
    void SetSizeOverLifetime(float aEndScale) { _sizeAtEnd = aEndScale; }
    void SetMaxParticles(int aMax) { _maxParticles = aMax; }
    void SetSimulationSpace(SimulationSpace aSpace) { _space = aSpace; }
    void SetPlayOnAwake(bool aPlay) { _playOnAwake = aPlay; }
    void SetRenderMode(ParticleRenderMode aMode) { _renderMode = aMode; }
    void SetParticleMesh(std::shared_ptr<Mesh> aMesh) { _particleMesh = std::move(aMesh); }
    void SetMaterial(std::shared_ptr<Material> aMaterial) { _material = std::move(aMaterial); }
    [[nodiscard]] const std::shared_ptr<Material>& GetMaterial() const;

    // Advances by aDelta seconds: emits, ages, moves and drops the dead.
    void Simulate(float aDelta);
    // Simulates every enabled system by the scaled frame delta (the Animators stage).
    static void SimulateAll();
    [[nodiscard]] static const std::vector<ParticleSystem*>& All();

    // Rebuilds the particle mesh facing a camera with these axes and adds it to aList.
    void CollectDrawItems(DrawList& aList, const Vector3& aCameraRight, const Vector3& aCameraUp);

    [[nodiscard]] bool Ticks() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ParticleSystem>& aType);

  private:
    void EmitOne();
    static MaterialDesc DefaultMaterial();
    [[nodiscard]] static float Pick(const Vector2& aRange);

    float _duration = 5.f;
    bool _looping = true;
    bool _playOnAwake = true;
    Vector2 _startLifetime{1.f, 1.f};
    Vector2 _startSpeed{2.f, 2.f};
    Vector2 _startSize{0.1f, 0.1f};
    Color _startColor = Color::White();
    Color _startColor2 = Color::White();
    float _gravityModifier = 0.f;
    float _rateOverTime = 10.f;
    std::vector<ParticleBurst> _bursts;
    int _maxParticles = 500;
    ParticleShape _shape = ParticleShape::Cone;
    float _radius = 0.f;
    float _angle = 25.f;
    Vector3 _boxSize{1.f, 1.f, 1.f};
    bool _useColorOverLifetime = false;
    Color _colorAtStart = Color::White();
    Color _colorAtEnd = Color(1, 1, 1, 0);
    float _sizeAtEnd = 1.f;
    SimulationSpace _space = SimulationSpace::World;
    ParticleRenderMode _renderMode = ParticleRenderMode::Billboard;
    PrimitiveDesc _meshPrimitive;    // mesh mode: what each particle is
    Vector2 _angularSpeed{0.f, 0.f}; // mesh mode, degrees per second
    MaterialDesc _materialData = DefaultMaterial();

    bool _playing = false;
    float _cycleTime = 0.f;
    float _emitDebt = 0.f;
    std::vector<bool> _burstDone;
    std::vector<Particle> _particles;
    std::shared_ptr<Mesh> _particleMesh;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Mesh> _drawMesh;
};
} // namespace Anvil

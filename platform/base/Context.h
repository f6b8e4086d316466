#pragma once
// Context: all mutable engine state of one run, in one object.
//
// Each module keeps its state in one struct and reaches it through
// Context::Current().Get<ItsState>(): the struct is made on first use and
// owned by the context. The application creates a context for its run and
// tears it down at exit; a test makes a fresh one with ContextScope, so no
// test resets pieces of the engine by hand. The static facades (Time,
// SceneManager, Input, LoomEngine, ...) read the current context.
//
// Teardown: hooks registered with OnTeardown run first, lowest order first,
// while every state still exists (the scene module frees its scenes there);
// then the states go in reverse order of creation. A state reached while the
// context is being torn down is made again and freed after the others.
//
// Outside any scope there is a process-wide default context that lives until
// exit. Main thread only.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Anvil
{
class Context
{
  public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context: the innermost ContextScope's, else the process default.
    [[nodiscard]] static Context& Current();

    // The state of type T of this context, made (value-initialised) on first use. A state type
    // with `static void OnContextCreated(Context&)` has it called once it exists (to add teardown hooks).
    template <typename T> T& Get()
    {
        const std::size_t id = SlotId<T>();
        if (id < _slots.size() && _slots[id]) return *static_cast<T*>(_slots[id].get());
        T& state = *static_cast<T*>(Make(id, new T(), &Delete<T>));
        if constexpr (requires(Context & aContext) { T::OnContextCreated(aContext); })
            if (!_tearingDown) T::OnContextCreated(*this);
        return state;
    }
    // The state of type T when it exists, else null.
    template <typename T> [[nodiscard]] T* Find() const
    {
        const std::size_t id = SlotId<T>();
        return id < _slots.size() && _slots[id] ? static_cast<T*>(_slots[id].get()) : nullptr;
    }

    // Runs aFn at the start of teardown; lower orders first, equal orders in registration order.
    void OnTeardown(int aOrder, std::function<void()> aFn);
    [[nodiscard]] bool TearingDown() const { return _tearingDown; }

  private:
    friend class ContextScope;
    using Deleter = void (*)(void*);
    struct Teardown
    {
        int order;
        std::function<void()> fn;
    };

    template <typename T> static void Delete(void* aState) { delete static_cast<T*>(aState); }
    template <typename T> static std::size_t SlotId()
    {
        static const std::size_t id = NextSlotId();
        return id;
    }
    static std::size_t NextSlotId();
    void* Make(std::size_t aId, void* aState, Deleter aDeleter);

    std::vector<std::unique_ptr<void, Deleter>> _slots;
    std::vector<std::size_t> _created; // slot ids in order of creation
    std::vector<Teardown> _teardowns;
    bool _tearingDown = false;
    Context* _previous = nullptr;
};

// Makes a fresh context current for its lifetime and restores the previous one after.
class ContextScope
{
  public:
    ContextScope();
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    [[nodiscard]] Context& Get() { return *_context; }

  private:
    std::unique_ptr<Context> _context;
};
} // namespace Anvil

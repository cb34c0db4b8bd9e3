#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Arg.h"
#include "framework/Args.h"

// A named state machine that is at once a state: it holds child states by name and a current child, and
// has its own enter, process and exit behaviour, given as callbacks or by overriding the virtual operations.
class States {
public:
    using StateEnterExitFunction = std::function<void(const Arg& data)>;
    using StateProcessFunction = std::function<void(uint32_t deltaTime, const Arg& data)>;

    // A machine with an empty child table.
    States();
    // A leaf state without a child table.
    explicit States(const Args& args);
    virtual ~States() = default;
    States(const States&) = delete;
    States& operator=(const States&) = delete;

    static std::shared_ptr<States> CreateState(StateEnterExitFunction enter, StateProcessFunction process,
                                               StateEnterExitFunction exit);
    template <typename T, typename... A>
    static std::shared_ptr<T> CreateState(A&&... args) {
        return std::make_shared<T>(std::forward<A>(args)...);
    }

    void AddState(const std::string& name, std::shared_ptr<States> state);
    void SetState(std::string_view name, Arg data = {});
    void Update(uint32_t deltaTime);
    void ExitCurrentState();
    void Agent(StateEnterExitFunction enter, StateProcessFunction process, StateEnterExitFunction exit);
    void SetData(Arg data) { _data = std::move(data); }

    virtual void Enter();
    virtual void Process(uint32_t deltaTime);
    virtual void Exit();

    // Drops every child (depth first) and this state's data and callbacks; the machine forgets its
    // current child too, so a later Update does nothing.
    void Dispose();

    const std::string& Name() const { return _name; }
    States* CurrentState() const { return _currentState.get(); }
    bool IsExit() const { return _isExit; }
    const Arg& Data() const { return _data; }

private:
    using StateList = std::map<std::string, std::shared_ptr<States>, std::less<>>;
    void DisposeStateList();
    void ClearOwn();
    template <typename F, typename... A>
    void CallGuarded(F& slot, const A&... args);

    std::shared_ptr<States> _currentState;
    std::optional<StateList> _stateList;
    StateEnterExitFunction enterFunction;
    StateProcessFunction processFunction;
    StateEnterExitFunction exitFunction;
    std::string _name;
    Arg _data;
    bool _isExit = false;
    uint32_t _generation = 0;  // bumped whenever the callbacks are replaced or cleared
};

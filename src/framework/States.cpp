/*
 * Runs a table of child states with at most one current. SetState exits the current child and
 * enters the named one, and Update passes the time to the current child's Process until that child
 * has exited. Callbacks may switch, replace or dispose states while they run, so SetState and
 * Update hold shared pointers and CallGuarded runs each callback from a local.
 */
#include "framework/States.h"

#include "engine/Log.h"

States::States() : _stateList(std::in_place) {}

States::States(const Args&) {}

std::shared_ptr<States> States::CreateState(StateEnterExitFunction enter, StateProcessFunction process,
                                            StateEnterExitFunction exit) {
    auto state = std::make_shared<States>();
    state->Agent(std::move(enter), std::move(process), std::move(exit));
    return state;
}

void States::AddState(const std::string& name, std::shared_ptr<States> state) {
    if (!_stateList) {
        engine::Log::Error("States.AddState: \"" + name + "\" added to a leaf state");
        return;
    }
    if (!state) {
        engine::Log::Error("States.AddState: no state given for \"" + name + "\"");
        return;
    }
    if (_stateList->count(name) != 0) {
        engine::Log::Error("States.AddState: a state named \"" + name + "\" is already added");
        return;
    }
    // SetState compares this name to tell a re-entry from a switch; it is set before the move
    // empties `state`.
    state->_name = name;
    _stateList->emplace(name, std::move(state));
}

void States::SetState(std::string_view name, Arg data) {
    if (name.empty() || !_stateList) return;
    auto it = _stateList->find(name);
    if (it == _stateList->end()) return;
    // Held here: the callbacks may change or dispose this machine.
    std::shared_ptr<States> next = it->second;
    // Setting the current name again skips Exit and just enters once more, and a child that has
    // already exited is not exited a second time here.
    if (std::shared_ptr<States> current = _currentState;
        current && current->_name != name && !current->_isExit) {
        current->Exit();
        _currentState.reset();
    }
    // Stored before Enter, so if the enter callback calls SetState itself, its choice is the one
    // that stays.
    _currentState = next;
    next->_data = std::move(data);
    next->Enter();
}

void States::Update(uint32_t deltaTime) {
    std::shared_ptr<States> current = _currentState;
    if (!current || current->_isExit) return;
    current->Process(deltaTime);
}

void States::ExitCurrentState() {
    if (std::shared_ptr<States> current = _currentState) current->Exit();
}

void States::Agent(StateEnterExitFunction enter, StateProcessFunction process, StateEnterExitFunction exit) {
    ++_generation;
    enterFunction = std::move(enter);
    processFunction = std::move(process);
    exitFunction = std::move(exit);
}

// Runs a callback held in `slot`. The callback may replace or clear this state's callbacks while it runs,
// so it runs from a local and is put back only when nothing replaced it. Moving allocates nothing.
template <typename F, typename... A>
void States::CallGuarded(F& slot, const A&... args) {
    if (!slot) return;
    struct Restore {
        F& slot;
        F call;
        uint32_t generation;
        const uint32_t& current;
        // If Agent runs inside the callback, _generation goes from 3 to 4, say, and the saved 3 no
        // longer matches, so the old callback is dropped even when the new one is empty.
        ~Restore() {
            if (!slot && generation == current) slot = std::move(call);
        }
    } restore{slot, std::move(slot), _generation, _generation};
    // A moved-from std::function has an unspecified value; emptied, it makes a nested call of the
    // same callback do nothing.
    slot = nullptr;
    restore.call(args...);
}

void States::Enter() {
    _isExit = false;
    CallGuarded(enterFunction, _data);
}

void States::Process(uint32_t deltaTime) {
    CallGuarded(processFunction, deltaTime, _data);
}

void States::Exit() {
    _isExit = true;
    CallGuarded(exitFunction, _data);
}

void States::Dispose() {
    DisposeStateList();
    _currentState.reset();
    ClearOwn();
}

void States::ClearOwn() {
    ++_generation;
    _data = Arg();
    enterFunction = nullptr;
    processFunction = nullptr;
    exitFunction = nullptr;
}

void States::DisposeStateList() {
    if (!_stateList || _stateList->empty()) return;
    StateList children;
    // Taken out first, so a nested call that reaches this machine again finds an empty table and
    // returns.
    children.swap(*_stateList);
    for (auto& [name, child] : children) {
        child->DisposeStateList();
        child->_currentState.reset();
        child->ClearOwn();
    }
}

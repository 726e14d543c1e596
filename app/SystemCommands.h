// The system's own script commands and state-dump sections, registered in one place when
// the root is built. Each reads the app's state as it is at the moment of the dump, and
// goes with the state.
#pragma once

class AppState;

class SystemCommands {
  public:
    static void registerAll(AppState& state);
};

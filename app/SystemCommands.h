// The system's own script commands and state-dump sections, registered in one place when
// the program puts the app on the stage. Each reads the root's shared members as they are
// at the moment of the dump.
#pragma once

class SystemCommands {
  public:
    static void registerAll();
};

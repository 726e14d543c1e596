// The system's own script commands and state-dump sections, registered in one place when
// the program puts the app on the stage.
#pragma once

class SystemCommands {
public:
    static void registerAll();
};

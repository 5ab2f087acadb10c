#pragma once

namespace tessolan {

// The hook for tests of the program's error handling: in a build with TESSOLAN_TEST_HOOKS,
// play ticks FIRST to FIRST + COUNT - 1 (counted from 1) throw, where the environment
// variable TESSOLAN_THROW_IN_PLAY_TICKS is "FIRST,COUNT". Otherwise nothing happens.
class TInjectedFault {
public:
    TInjectedFault();

    void PlayTick();

private:
    long FTick = 0;
    long FFirst = 0;
    long FCount = 0;
};

} // namespace tessolan

// The time constants of the link in one setting. The defaults are the controller's real timing;
// tests shorten them so that failure paths stay fast.
#pragma once

struct linkTiming_t {
    int readTotalConstantMs = 700;  // read time-out: this plus one multiplier per requested byte
    int readTotalMultiplierMs = 1;
    int retryPauseMs = 500;      // before each attempt of a mode switch or injector exchange
    int attempts = 10;           // attempts of an ordinary operation
    int presenceAttempts = 3;    // attempts of the presence test
    int waitStepMs = 50;         // pace of the switch-to-petrol wait and of simulated samples
    int demoSwitchWaitMs = 300;  // simulated switch to petrol

    // Every duration multiplied by factor (at least 1 ms each); counts unchanged.
    static linkTiming_t scaled(double factor);
};

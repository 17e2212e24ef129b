#include "zanto/agent/termination_signal.h"

#include <csignal>

namespace zanto {

namespace {

// The only state a signal handler may touch safely.
volatile std::sig_atomic_t recorded_signal = 0;

} // namespace

void TerminationSignal::record(int signal_number) {
  recorded_signal = signal_number;
}

bool TerminationSignal::isRecorded() {
  return recorded_signal != 0;
}

int TerminationSignal::signalNumber() {
  return recorded_signal;
}

void TerminationSignal::clear() {
  recorded_signal = 0;
}

} // namespace zanto

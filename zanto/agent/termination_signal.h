#ifndef ZANTO_AGENT_TERMINATION_SIGNAL_H
#define ZANTO_AGENT_TERMINATION_SIGNAL_H

namespace zanto {

/// Carries a termination signal out of its handler. The handler only records
/// the signal; the client loop and the program's entry look at the record at
/// safe points and shut down there, where output, sending and allocation are
/// allowed again.
class TerminationSignal {
public:
  /// Async-signal-safe: fit to be installed as the handler itself.
  static void record(int signal_number);
  static bool isRecorded();
  /// The last recorded signal, 0 when none.
  static int signalNumber();
  /// Forgets the record, for a program that chooses to carry on.
  static void clear();
};

} // namespace zanto

#endif

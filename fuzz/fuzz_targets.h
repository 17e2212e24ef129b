#ifndef ZANTO_FUZZ_FUZZ_TARGETS_H
#define ZANTO_FUZZ_FUZZ_TARGETS_H

#include <string>

// Each target takes any bytes. It must neither crash nor hang, and it aborts
// when what it read breaks a rule every reading must keep (requireThat).

/// The whole receiving path: the input is a series of datagram texts, each
/// ended by a zero byte as the server ends them, handed one by one to a fresh
/// coach, whose decision runs after each as it does after a wait.
void fuzzReceivingPath(const std::string &input);
/// The global view reader, in the grammars of both protocol generations, and
/// its number reading against the general conversion.
void fuzzGlobalView(const std::string &input);
/// A heard player message through the audio sensor and the say parsers of
/// every team message item.
void fuzzHeardMessage(const std::string &input);
/// The server_param, player_param and player_type readers, named and
/// positional.
void fuzzParameterMessages(const std::string &input);
/// The configuration file reader, with the coach's options.
void fuzzConfigurationFile(const std::string &input);
/// The command line reader, with the coach's options: arguments are
/// separated by zero bytes.
void fuzzCommandLine(const std::string &input);
/// zanto_replay's log readers and page writer: the input is a game log,
/// then after a zero byte (when there is one) a coach's stamina log, each
/// read whole and from a file in pieces within a budget, and the page of
/// what was read.
void fuzzReplayLogs(const std::string &input);
/// The decoder of the coach's compact freeform messages, against its encoder.
void fuzzTellMessage(const std::string &input);

/// Aborts with `what` on standard error unless `rule` holds.
void requireThat(bool rule, const char *what);

#endif

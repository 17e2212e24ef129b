#include "fuzz_targets.h"

#include "zanto/tell/tell_decoder.h"
#include "zanto/tell/tell_encoder.h"

#include <string>
#include <vector>

// Any text either decodes to items that the encoder writes back as exactly
// that text (every value has one way to be written), or gives a reason.
void fuzzTellMessage(const std::string &input) {
  const zanto::tell::Decoded decoded = zanto::tell::decode(input);
  if (!decoded) {
    requireThat(!decoded.error.empty(), "a malformed compact message without a reason");
    return;
  }
  requireThat(decoded.error.empty(), "a decoded compact message with a reason");
  std::vector<std::string> texts;
  for (const zanto::tell::Item &item : decoded.message->items) {
    texts.push_back(zanto::tell::Encoder::item(item));
    requireThat(!texts.back().empty(), "a decoded item the encoder cannot write");
  }
  requireThat(zanto::tell::Encoder::message(texts) == input,
              "a decoded compact message written back differs");
}

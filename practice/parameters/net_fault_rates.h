#ifndef PRACTICE_PARAMETERS_NET_FAULT_RATES_H
#define PRACTICE_PARAMETERS_NET_FAULT_RATES_H

namespace practice {

/// How likely each network fault is for one datagram the server sends, from 0 to 1.
struct NetFaultRates {
  double loss = 0.0;
  double duplicate = 0.0;
  double reorder = 0.0;

  bool any() const { return loss > 0.0 || duplicate > 0.0 || reorder > 0.0; }
};

} // namespace practice

#endif

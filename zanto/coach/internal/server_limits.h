#ifndef ZANTO_COACH_INTERNAL_SERVER_LIMITS_H
#define ZANTO_COACH_INTERNAL_SERVER_LIMITS_H

namespace zanto {

/// A product of two option or parameter values, kept within int so that an
/// absurd value cannot overflow.
int saturatingProduct(int a, int b);

/// The server's slow-down factor as the coach takes it: it stretches every
/// wait of the loop, so beyond a limit a silent server would go unnoticed for
/// far too long.
int saneSlowDownFactor();

} // namespace zanto

#endif

#pragma once
// Dollar amounts: what a red envelope is worth, and how amounts read. The first envelopes bring
// about twenty dollars; the amounts then fall in steps as the balance nears 96 dollars, and
// above that every envelope is a cent.

#include <string>

namespace Cash {

// A fresh draw for a player holding `balance` dollars: uniform between the bounds of the
// balance's band (a band includes its upper edge), single-precision as the bounds are. Outside
// every band (a negative balance, more than 96) the single-precision cent, with no draw.
double DrawEnvelope(double balance);

// `amount` rounded to whole cents, an exact half going to the even cent.
double RoundToCents(double amount);

// The balance after an envelope of `amount` is kept: whole cents, so repeated credits never
// drift (three of 0.1 are 0.3, exactly as shown).
double Credit(double balance, double amount);

// "$" and the amount in its shortest form, without trailing zeros: $21.3, $22, $0.01.
std::string EnvelopeText(double amount);

// A balance with two decimals: 23.46.
std::string BalanceText(double amount);

}  // namespace Cash

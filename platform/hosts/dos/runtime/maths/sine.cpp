#include "sine.h"

namespace {

// pi/2 in five pieces: four of 24 significant bits, so that n times a piece
// is exact for any n below 2^29, and the rest.
constexpr double HalfPi[5] = {0x1.921fb4p+0, 0x1.4442d0p-24, 0x1.846988p-48, 0x1.8cc516p-72,
                              0x1.01b839a25204ap-96};
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;

// Taylor coefficients (-1)^k / (2k+1)! and (-1)^k / (2k)!: over |x| <= pi/4
// the first term left out is below 1e-19 of the result.
constexpr double SineTerms[] = {
    -0x1.5555555555555p-3,  0x1.1111111111111p-7,  -0x1.a01a01a01a01ap-13, 0x1.71de3a556c734p-19,
    -0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33, -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49};
constexpr double CosineTerms[] = {
    0x1.5555555555555p-5,  -0x1.6c16c16c16c17p-10, 0x1.a01a01a01a01ap-16, -0x1.27e4fb7789f5cp-22,
    0x1.1eed8eff8d898p-29, -0x1.93974a8c07c9dp-37, 0x1.ae7f3e733b81fp-45, -0x1.6827863b97d97p-53};

// x as hi + lo, |hi| <= about pi/4, with x = hi + lo + quadrant pi/2.
struct ReducedArgument {
  double hi, lo;
  int quadrant;  // 0-3
};

// Rounds to the nearest integer, for |y| below 2^51: adding 1.5 * 2^52 leaves
// no bits below the units.
double nearest_integer(double y) {
  constexpr double Shifter = 0x1.8p52;
  return (y + Shifter) - Shifter;
}

ReducedArgument reduce(double x) {
  const double n = nearest_integer(x * TwoOverPi);
  // Exact: n * HalfPi[0] lies within a factor of two of x.
  double hi = x - n * HalfPi[0];
  double lo = 0.0;
  for (int i = 1; i < 5; ++i) {
    // hi - p with its rounding error kept in lo (Knuth's two-sum).
    const double p = n * HalfPi[i];
    const double sum = hi - p;
    const double p_part = hi - sum;
    const double error = (hi - (sum + p_part)) + (p_part - p);
    hi = sum;
    lo += error;
  }
  const double sum = hi + lo;
  lo -= sum - hi;
  return {sum, lo, static_cast<int>(n) & 3};
}

double polynomial(const double (&terms)[8], double z) {
  double value = terms[7];
  for (int i = 6; i >= 0; --i) value = terms[i] + z * value;
  return value;
}

// sin(hi + lo): the leading term is added last, so the error is little more
// than that one rounding.
double sine_near_zero(double hi, double lo) {
  const double z = hi * hi;
  const double tail = hi * z * polynomial(SineTerms, z) + lo * (1.0 - 0.5 * z);
  return hi + tail;
}

// cos(hi + lo): 1 - z/2 is formed with its rounding error recovered, which
// matters most where the cosine is within a few units of the last place of 1.
double cosine_near_zero(double hi, double lo) {
  const double z = hi * hi;
  const double half_z = 0.5 * z;
  const double w = 1.0 - half_z;
  const double tail = z * z * polynomial(CosineTerms, z) - hi * lo;
  return w + (((1.0 - w) - half_z) + tail);
}

}  // namespace

double sine(double x) {
  if (x != x || x - x != 0.0) return x - x;  // NaN for NaN and the infinities
  // Below 2^-27, x^3 / 6 is under half a unit in the last place of x; and
  // -0 stays -0.
  if (x > -0x1p-27 && x < 0x1p-27) return x;
  const ReducedArgument r = reduce(x);
  switch (r.quadrant) {
    case 0: return sine_near_zero(r.hi, r.lo);
    case 1: return cosine_near_zero(r.hi, r.lo);
    case 2: return -sine_near_zero(r.hi, r.lo);
    default: return -cosine_near_zero(r.hi, r.lo);
  }
}

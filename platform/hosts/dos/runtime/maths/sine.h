// The sine the DOS program computes with: the x87 has fsin, but only an
// argument reduction as careful as the C library's gives its results, and the
// plasma depends on them to the last bit.
#pragma once

// sin(x) in double precision, rounded as the host C library rounds it in all
// but the rarest cases. The reduction to [-pi/4, pi/4] is exact for |x| below
// 2^29 pi/2 (8.4e8), far beyond any argument the game forms.
double sine(double x);

#pragma once

namespace tavrel {

// c[i] = cos(x[i]) for i < n, within 4e-16 of the true value for |x| below 6e6 radians. The
// series evaluate thousands of cosines at once; this loop is vectorised where libm's is not.
void Cosines(const double* x, double* c, int n);

// s[i] = sin(x[i]) for i < n, as Cosines.
void Sines(const double* x, double* s, int n);

// s[i] = sin(x[i]) and c[i] = cos(x[i]) for i < n, as Cosines.
void SinesCosines(const double* x, double* s, double* c, int n);

}  // namespace tavrel

#!/usr/bin/env python3
"""Checks the reference of the EN ISO 10211 case 1 test by hand (not needed
by the test): the Fourier series of the test and an independent
finite-difference solution of the Laplace equation on the whole square
column (2 m x 2 m, top 20 C, other faces 0 C; 5-point stencil, h = 1/64 m,
SOR to 1e-10 K), both at the 28 points, against printed_table.txt.
Plain Python 3, some seconds."""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
L = 2.0


def series(x, y):
    s = 0.0
    for n in range(1, 20001, 2):
        a = n * math.pi / L
        s += 80.0 / (n * math.pi) * math.sin(a * x) * math.exp(a * (y - L)) * (1 - math.exp(-2 * a * y)) \
            / (1 - math.exp(-2 * a * L))
    return s


def finite_differences(N=128):
    T = [[0.0] * (N + 1) for _ in range(N + 1)]     # T[i][j], x = i h, y = j h
    for i in range(1, N):
        T[i][N] = 20.0
    omega = 2 / (1 + math.sin(math.pi / N))
    for _ in range(100000):
        largest = 0.0
        for i in range(1, N):
            Ti, Tm, Tp = T[i], T[i - 1], T[i + 1]
            for j in range(1, N):
                d = 0.25 * (Tm[j] + Tp[j] + Ti[j - 1] + Ti[j + 1]) - Ti[j]
                Ti[j] += omega * d
                largest = max(largest, abs(d))
        if largest < 1e-10:
            break
    h = L / N
    return lambda x, y: T[int(round(x / h))][int(round(y / h))]


def main():
    table = [[float(v) for v in line.split()] for line in open(os.path.join(HERE, "printed_table.txt"))
             if line.strip() and not line.startswith("#")]
    fd = finite_differences()
    d_fd = d_table = 0.0
    print("  x/m   y/m   series     FD    table")
    for row in range(7):
        for col in range(4):
            x, y = 0.25 * (col + 1), 1.75 - 0.25 * row
            s, f = series(x, y), fd(x, y)
            d_fd = max(d_fd, abs(s - f))
            d_table = max(d_table, abs(s - table[row][col]))
            print("%5.2f %5.2f %7.3f %7.3f %6.1f" % (x, y, s, f, table[row][col]))
    print("largest |series - FD| %.4f K, |series - table| %.4f K" % (d_fd, d_table))


if __name__ == "__main__":
    main()

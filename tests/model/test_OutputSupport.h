// Shared helpers of the output tests: a message recorder and a small
// calculation model (elements and sides) built the way the calculation setup
// builds them, for constructions whose cells all hold a material.

#ifndef TESTS_MODEL_TEST_OUTPUTSUPPORT_H
#define TESTS_MODEL_TEST_OUTPUTSUPPORT_H

#include <string>
#include <vector>

#include "base/Matrix.h"
#include "model/MorElement.h"
#include "model/MorSide.h"
#include "tests/support/MessageCapture.h"

namespace outputs_test {

/*! Records every message while installed. */
using RecordingHandler = test_support::MessageCapture;

/*! Elements and sides of a construction of nx columns by ny rows, every
    cell filled. Elements are numbered row by row; the sides are the
    horizontal ones (grid line by grid line from the top, columns left to
    right) followed by the vertical ones (row by row, grid lines left to
    right), boundary sides included. The depth is 1 m. */
struct Calculation {
    std::vector<double>             dx;
    std::vector<double>             dy;
    std::vector<MORVENA::MorElement> elements;
    std::vector<MORVENA::MorSide>   sides;
    MORVENA::simple_matrix<int>     numbers;

    Calculation(const std::vector<double> & dx_, const std::vector<double> & dy_)
        : dx(dx_), dy(dy_)
    {
        const int nx = static_cast<int>(dx.size());
        const int ny = static_cast<int>(dy.size());
        double height = 0;
        for (double h : dy)
            height += h;
        // grid lines as the calculation setup computes them: y of line j is
        // the total height minus the heights of the rows above it
        std::vector<double> xLine(1, 0.0), yLine(1, height);
        for (double w : dx)
            xLine.push_back(xLine.back() + w);
        double above = 0;
        for (double h : dy) {
            above += h;
            yLine.push_back(height - above);
        }

        numbers.resize(static_cast<unsigned int>(nx), static_cast<unsigned int>(ny));
        elements.resize(static_cast<std::size_t>(nx * ny));
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int n = j * nx + i;
                MORVENA::MorElement & e = elements[static_cast<std::size_t>(n)];
                e.set(i, j);
                e.number = n;
                e.dx = dx[static_cast<std::size_t>(i)];
                e.dy = dy[static_cast<std::size_t>(j)];
                e.dz = 1.0;
                e.xCenter = xLine[static_cast<std::size_t>(i)] + e.dx / 2;
                e.yCenter = yLine[static_cast<std::size_t>(j)] - e.dy / 2;
                e.volume = e.dx * e.dy * e.dz;
                numbers.at(static_cast<unsigned int>(i), static_cast<unsigned int>(j)) = n;
            }

        const std::size_t count = static_cast<std::size_t>((ny + 1) * nx + ny * (nx + 1));
        sides.resize(count);
        std::size_t s = 0;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i < nx; ++i, ++s) {
                MORVENA::MorSide & side = sides[s];
                side.set(i, j);
                side.number = static_cast<int>(s);
                side.horizontal = true;
                side.xCoord = xLine[static_cast<std::size_t>(i)] + dx[static_cast<std::size_t>(i)] / 2;
                side.yCoord = yLine[static_cast<std::size_t>(j)];
                side.area = dx[static_cast<std::size_t>(i)];
                if (j > 0) {
                    side.element1 = &element(i, j - 1);
                    side.element1->bottomSide = &side;
                }
                if (j < ny) {
                    side.element2 = &element(i, j);
                    side.element2->topSide = &side;
                }
            }
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i <= nx; ++i, ++s) {
                MORVENA::MorSide & side = sides[s];
                side.set(i, j);
                side.number = static_cast<int>(s);
                side.horizontal = false;
                side.xCoord = xLine[static_cast<std::size_t>(i)];
                side.yCoord = yLine[static_cast<std::size_t>(j)] - dy[static_cast<std::size_t>(j)] / 2;
                side.area = dy[static_cast<std::size_t>(j)];
                if (i > 0) {
                    side.element1 = &element(i - 1, j);
                    side.element1->rightSide = &side;
                }
                if (i < nx) {
                    side.element2 = &element(i, j);
                    side.element2->leftSide = &side;
                }
            }
    }

    // the records point into each other: not copyable
    Calculation(const Calculation &) = delete;
    Calculation & operator=(const Calculation &) = delete;

    MORVENA::MorElement & element(int i, int j) {
        return elements[static_cast<std::size_t>(j * static_cast<int>(dx.size()) + i)];
    }
};

} // namespace outputs_test

#endif // TESTS_MODEL_TEST_OUTPUTSUPPORT_H

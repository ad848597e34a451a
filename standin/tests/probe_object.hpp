// An object that counts its destruction, for the tests that see when the last reference went.
#pragma once

#include "standin/object.hpp"

namespace si::test {

class Probe final : public Object {
public:
    explicit Probe(int* destroyed) : Object("Test.Probe"), destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }

private:
    int* destroyed_;
};

}  // namespace si::test

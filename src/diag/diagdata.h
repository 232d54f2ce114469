// The bounded, locked buffer of diagnostic samples that the reader fills and the views read.
#pragma once

#include <cstddef>
#include <vector>

#include "diag/diag.h"
#include "msglib/threadlib.h"

class CDiagData {
  public:
    static constexpr size_t MAX_HELD = 500;  // adding to more than this drops the oldest block
    static constexpr size_t DROP_COUNT = 250;

    // Room for every sample held is taken once, so that the reader never allocates.
    CDiagData() { m_samples.reserve(MAX_HELD + 1); }
    virtual ~CDiagData() = default;

    void add(const diag_t& sample);
    // Copies the newest sample; leaves the output untouched when the buffer is empty.
    bool getLast(diag_t& sample) const;
    size_t count() const;
    // Appends samples from..min(to, count)-1 when count >= from.
    void copyRange(std::vector<diag_t>& out, size_t from, size_t to) const;
    void clear();
    // Appends every sample to out and empties the buffer, under one lock so that none is lost.
    void takeAll(std::vector<diag_t>& out);

  private:
    mutable CMutex m_lock;
    std::vector<diag_t> m_samples;
};

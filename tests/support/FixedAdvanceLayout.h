// FixedAdvanceLayout: the book layout with the deterministic text measurer
// (FixedAdvanceSetter), for the layout tests, benchmarks and fuzz targets.
#pragma once

#include "book/MeasuringLayout.h"
#include "support/FixedAdvanceSetter.h"

class FixedAdvanceLayout : public MeasuringLayout {
  public:
    FixedAdvanceLayout() : MeasuringLayout(m_fixedSetter) {}

  private:
    FixedAdvanceSetter m_fixedSetter;  // stateless; safe on any thread
};

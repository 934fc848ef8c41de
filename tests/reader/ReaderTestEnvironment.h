// The hooks, properties, texts and options the reader tests need, set up once per process.
#pragma once

void EnsureReaderEnvironment();

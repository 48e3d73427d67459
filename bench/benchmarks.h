#pragma once
// Benchmarks whose names depend on the platform the application object
// connected to; registered once it exists.
void RegisterWindowBenchmarks();

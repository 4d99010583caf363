// Test helper: the program's allocations, one of which can be made to fail as it would when memory is short.
#pragma once

// Makes the n-th allocation from now fail (1: the next one); 0 lets every allocation through again.
void FailAllocation(long n);
// Whether the allocation chosen by FailAllocation has failed since.
bool AllocationFailed();

#pragma once
// How long a test waits for what it expects: a frame on the wire, a reply shown, a flow at
// its end. A wait that succeeds returns as soon as its condition holds, so the bound costs
// nothing while the test passes; it is set for a machine under heavy load (a build with
// sanitizers beside other busy processes), where a reply can take seconds. A wait that
// checks that something does NOT happen within a given time keeps that time.
constexpr int FRAME_WAIT_MS = 20000;

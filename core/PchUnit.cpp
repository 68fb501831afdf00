// The unit the shared precompiled header (pch.h) is built beside; it holds no code.

// The precompiled header of this target is built here and reused by the others.

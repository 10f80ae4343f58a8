#pragma once
// A disk that fills up when a test says so. While it exists it is SQLite's default file
// layer (the system's own, passed through); while it is full, every write to a file SQLite
// has open fails as on a full disk ("database or disk is full"), reads still work. Only
// files opened after it was made go through it: make it before the store is opened, and
// let it outlive the store.

class FullDisk {
  public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void setFull(bool full);
    // Writes refused since it was made.
    int refusedWrites() const;
};

/*
 * Binds one directory made by mkdtemp to the lifetime of an object; copying is off, so two objects
 * cannot delete the same tree.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include "testOutput.h"

// A fresh folder among the tests' scratch folders, removed with its contents.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (testOutput::scratchRoot() / "tapsmith-test-XXXXXX").string();
    // mkdtemp fills in the X's inside tmpl itself; on failure path_ is empty and the destructor
    // removes nothing.
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

"""Starts the managed runtime inside Python and shows what the collector module offers."""
import brevon.vacuon as vacuon

print("brevon.vacuon", vacuon.VERSION, "compatible down to", vacuon._BACKWARD_COMPATIBILITY_THRESHOLD)
print("newer than its threshold:", vacuon.VERSION > vacuon._BACKWARD_COMPATIBILITY_THRESHOLD)
print("version parts:", vacuon.VERSION.major, vacuon.VERSION.minor, vacuon.VERSION.patch, vacuon.VERSION.sub)
print("cast results are", vacuon._CastOpResultType.__doc__)

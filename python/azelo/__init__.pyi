from typing import Iterable, Optional, Sequence, Tuple, Union
import datetime

import numpy as np
import numpy.typing as npt

__version__: str

TimeLike = Union[npt.ArrayLike, datetime.datetime, Sequence[datetime.datetime]]
DateLike = Union[npt.ArrayLike, datetime.date, Sequence[datetime.date]]

def sun_position(
    time: TimeLike,
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    height: npt.ArrayLike = ...,
    refraction: Optional[str] = ...,
    pressure: Optional[float] = ...,
    temperature: Optional[float] = ...,
    dut1: float = ...,
    threads: Optional[int] = ...,
) -> Tuple[npt.NDArray[np.float64], npt.NDArray[np.float64]]: ...
def sun_events(
    date: DateLike,
    latitude: npt.ArrayLike,
    longitude: npt.ArrayLike,
    zone: str,
    height: npt.ArrayLike = ...,
    angles: Iterable[float] = ...,
    refraction: Optional[str] = ...,
    threads: Optional[int] = ...,
) -> dict[str, np.ndarray]: ...

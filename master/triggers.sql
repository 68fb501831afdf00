-- Change stamps of the tables the look-up pop-ups list. A pop-up keeps the names of a
-- table in memory and searches them there; it reloads them when the table's stamp (the
-- sequence LK_<table>) has moved. Each trigger moves the stamp once per writing
-- transaction and marks the session, so that the writer moves it once more after its
-- commit (a reader that loaded while the transaction was open sees the change then).
-- A database may hold only some modules: a stamp is made only for a table that is there.

SET TERM ^ ;

EXECUTE BLOCK AS
  DECLARE t VARCHAR(31);
  DECLARE n INTEGER;
BEGIN
  FOR SELECT TRIM(rdb$relation_name) FROM rdb$relations
       WHERE TRIM(rdb$relation_name) IN ('CLIENT', 'BRAND', 'REPSDB', 'TR010T', 'PE101T', 'PE200T', 'PE201T',
                                          'ME010T', 'ME502T', 'ME503T')
      INTO :t DO
  BEGIN
    SELECT COUNT(*) FROM rdb$generators WHERE TRIM(rdb$generator_name) = 'LK_' || :t INTO :n;
    IF (n = 0) THEN
      EXECUTE STATEMENT 'CREATE SEQUENCE LK_' || t;
    EXECUTE STATEMENT
      'CREATE OR ALTER TRIGGER LK_' || t || ' FOR ' || t || ' ACTIVE AFTER INSERT OR UPDATE OR DELETE AS ' ||
      'DECLARE i BIGINT; ' ||
      'BEGIN ' ||
      '  IF (RDB$GET_CONTEXT(''USER_TRANSACTION'', ''LK_' || t || ''') IS NULL) THEN BEGIN ' ||
      '    i = RDB$SET_CONTEXT(''USER_TRANSACTION'', ''LK_' || t || ''', ''1''); ' ||
      '    i = RDB$SET_CONTEXT(''USER_SESSION'', ''LK_' || t || ''', ''1''); ' ||
      '    i = RDB$SET_CONTEXT(''USER_SESSION'', ''LK_DIRTY'', ''1''); ' ||
      '    i = GEN_ID(LK_' || t || ', 1); ' ||
      '  END ' ||
      'END';
  END
END^

SET TERM ; ^
